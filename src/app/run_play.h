// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/app_context.h"
#include "app/command_line.h"
#include "tape/ticket_seeds.h"

namespace torvane {

// A game played in the window, recorded as it goes; a ranked game is dealt from its
// ticket. Returns the exit status.
int RunPlay(const CommandLineOptions& options, const AppContext& context,
            const std::optional<Ticket>& ticket = std::nullopt);

}  // namespace torvane
