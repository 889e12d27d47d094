#pragma once

#include <QString>

namespace torvane {

// Checks the replay at `path` with no display at all and returns the check's exit status.
int RunVerify(char** argv, const QString& path);

}  // namespace torvane
