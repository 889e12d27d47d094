// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/command_line.h"

namespace torvane {

// The online leaderboard's errands, without a window: --join-online, --submit and
// --leave-online. Each prints its answer, shows it as a desktop notification and returns
// the exit status.
int RunOnlineErrand(int argc, char** argv, const CommandLineOptions& options);

}  // namespace torvane
