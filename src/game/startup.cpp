// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
constexpr int16_t kFullStrength = 20;
// Either way, from the first.
constexpr DrawRange kFacing{direction::kLeft, direction::kRight - direction::kLeft + 1};
// The scene is the remainder of a draw of 0 to 1000 (rounded).
constexpr double kSceneDrawScale = 1000.0;
}  // namespace

void Game::SetStartingState() {
  w.MineCount = 0;
  w.SkipKeys = true;
  s_.random.Reseed();
  w.Facing = static_cast<int16_t>(kFacing.Pick(s_.random.Next()));
  w.Ammo = kMagazine;
  w.ShipX = kStartShipX;
  w.ShipY = kShipY;
  w.Strength = kFullStrength;
  w.SceneIndex =
      static_cast<int32_t>(RoundHalfEven(kSceneDrawScale * s_.random.Next()) % kSceneCount);
}

void Game::AdvanceScene() {
  w.SceneIndex += 1;
  if (w.SceneIndex >= kSceneCount) w.SceneIndex = 0;
}

void Game::TogglePause() {
  w.Paused = !w.Paused;
}

}  // namespace torvane
