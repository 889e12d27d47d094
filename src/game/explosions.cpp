// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
constexpr int kOffsetX = 30;
constexpr int kOffsetY = 25;
constexpr int16_t kLastFrame = kExplosionStages * kFramesPerExplosionStage - 1;
}  // namespace

void Game::SpawnExplosion(int x, int y) {
  s_.sound.PlaySnd(cues::kExplo);
  ExplosionRec& e = w.Explosions[FirstFreeOrLast(w.Explosions)];
  // The picture sits 30 pixels left of and 25 above the given point, so a charge at (100, 200)
  // gives (70, 175).
  e.X = static_cast<int16_t>(x - kOffsetX);
  e.Y = static_cast<int16_t>(y - kOffsetY);
  e.Frame = 0;
  e.Active = true;
}

void Game::AnimateExplosions() {
  for (ExplosionRec& e : w.Explosions) {
    if (!e.Active) continue;
    // Frame counts up to kExplosionStages × kFramesPerExplosionStage - 1. On the call after that,
    // the slot is cleared.
    if (e.Frame >= kLastFrame)
      e = ExplosionRec{};
    else
      ++e.Frame;
  }
}

}  // namespace torvane
