// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/command_line.h"

namespace torvane {

// The exit statuses of a video's export; a file that is no replay or is damaged ends with
// kReplayUnreadable, a video's name refused with kOutputIsReplay or kOutputIsNoFile.
inline constexpr int kExportWritten = 0;
inline constexpr int kExportFailed = 1;
inline constexpr int kExportNotBuilt = 2;

// Writes the replay `options.exportReplay` names as a video to `options.exportTo`, with no
// display at all, and returns the exit status.
int RunExport(char** argv, const CommandLineOptions& options);

}  // namespace torvane
