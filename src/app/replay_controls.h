// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

class ReplayBar;
class ReplayPlayer;

// The replay bar's requests go to the player, and the player's position to the bar.
void ConnectReplayBar(ReplayBar& bar, ReplayPlayer& player);

}  // namespace torvane
