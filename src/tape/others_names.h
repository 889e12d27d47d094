// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tape/tape.h"

namespace torvane {

// Blanks the names and dates of the leaderboard a tape's header holds: other people's,
// which a tape shown to the world must not carry. Only the points play a part in the game
// and its hash, so the tape plays and checks as before. The entry the game made (its
// typed name, its date, the "r" line) is the player's own and stays.
void BlankOthersNames(TapeHeader& header);

}  // namespace torvane
