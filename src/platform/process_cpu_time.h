// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace torvane {

// The CPU time this process has used, in nanoseconds, all threads together.
int64_t ProcessCpuNs();

}  // namespace torvane
