// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/app_context.h"
#include "app/command_line.h"

namespace torvane {

// A recorded game shown in the game's window. It keeps no leaderboard and takes no lock:
// it runs beside a game being played. Returns the exit status.
int RunReplay(const CommandLineOptions& options, const AppContext& context);

}  // namespace torvane
