#pragma once

#include <cstdint>

namespace torvane {

// The CPU time this process has used, in nanoseconds, all threads together.
int64_t ProcessCpuNs();

}  // namespace torvane
