// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
constexpr int16_t kEntryX = 401;
constexpr int16_t kGoneX = -24;  // the 23-pixel picture lies wholly left of the board
constexpr float kCueChance = 0.98f;
}  // namespace

void Game::CheckZindelKey() {
  // Asked every frame, so that a press made away from the left edge is not kept latched
  // until the ship gets there.
  const bool pressed = s_.keys.Pressed(Key::E);
  if (w.ZindelActive || w.ShipX != 0 || !pressed) return;
  s_.sound.PlaySnd(cues::kZindel2);
  w.ZindelActive = true;
  w.ZindelFrame = 0;
  w.ZindelX = kEntryX;
  w.ZindelY = static_cast<int16_t>(kCreatureY.Pick(s_.random.Next()));
}

void Game::ZindelStep() {
  if (!w.ZindelActive) return;
  --w.ZindelX;
  if (w.ZindelX <= kGoneX) {
    s_.sound.PlaySnd(cues::kZindel);
    w.ZindelActive = false;
    w.ZindelX = 0;
    w.ZindelY = 0;
    w.ZindelFrame = 2;
  } else if (w.ZindelFrame == 0) {
    w.ZindelFrame = 2;
  } else {
    --w.ZindelFrame;
  }
  if (s_.random.Next() > kCueChance) s_.sound.PlaySnd(cues::kZindel2);
}

}  // namespace torvane
