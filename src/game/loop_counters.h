// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace torvane {

// The frame loop's counters: part of the game's state beside the world, so a replay's
// checkpoints compare them too.
struct LoopCounters {
  int16_t ammoTick = 0;
  int16_t spawnTick = 0;
};

}  // namespace torvane
