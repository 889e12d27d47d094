// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/command_line.h"

namespace torvane {

// Writes the replay `options.exportReplay` names as a video to `options.exportTo`, with no
// display at all, and returns the exit status (replay/terminal_export.h).
int RunExport(char** argv, const CommandLineOptions& options);

}  // namespace torvane
