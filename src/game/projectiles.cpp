// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
constexpr double kMineSink = 1.8;
constexpr int kMineFloorY = 360;
constexpr int kBombFall = 2;
constexpr double kBombDrag = 0.1;
constexpr int kBombFloorY = kShipY + kShipHeight - 1;  // the ship's bottom row
}  // namespace

void Game::MoveShots() {
  // Charges and bombs are stepped slot by slot in one pass.
  static_assert(decltype(w.Mines)::kLast == decltype(w.Bombs)::kLast);
  for (int i = 1; i <= w.Mines.kLast; ++i) {
    MineRec& m = w.Mines[i];
    if (m.Active) {
      m.Y = static_cast<int16_t>(RoundHalfEven(m.Y + kMineSink));
      MineHitTest(i);
      // A charge freed by its hit test has Y 0 and is not counted down twice.
      if (m.Y >= kMineFloorY) {
        m = MineRec{};
        --w.MineCount;
      }
    }
    BombRec& b = w.Bombs[i];
    if (b.Active) {
      b.VX = b.VX - b.VX.Times(kBombDrag);
      b.X = static_cast<int16_t>((Fixed::FromInt(b.X) + b.VX).Rounded());
      b.Y = static_cast<int16_t>(b.Y + kBombFall);
      BombHitTest(i);
      if (b.Y >= kBombFloorY) {
        b = BombRec{};
        --w.BombCount;
      }
    }
  }
  ZindelStep();
}

}  // namespace torvane
