// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// The most characters a name may have.
inline constexpr int kMaxNameLength = 16;

// The new-record dialogue on the way out: offers the place the score earns, takes the
// player's name, inserts the entry, shows the leaderboard and sets ExitPending.
void CheckHighScore(World& w, Dialogs& dialogs, DateSource& date, LeaderboardView& board);

}  // namespace torvane
