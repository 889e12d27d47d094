// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace torvane {

// Where a replay stands: what its player knows (replay/replay_player.h) and its bar shows
// (ui/replay_bar.h).
struct ReplayPosition {
  int32_t frame = 0;
  int32_t lastFrame = 0;
  int64_t elapsedMs = 0;
  int64_t totalMs = 0;
  double speed = 1;  // 0: as fast as it goes
  bool paused = false;
  bool ended = false;
  bool gameOver = false;  // ended, and the game had ended on its own
};

}  // namespace torvane
