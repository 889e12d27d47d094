// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/full_board.h"

namespace torvane {

World FullBoard() {
  World w;
  w.Ammo = 7;
  w.Score = 4321;
  w.Strength = 12;
  w.SceneIndex = 3;
  w.Facing = direction::kLeft;
  w.ShipX = 180;
  w.ShipY = 104;
  w.ZindelActive = true;
  w.ZindelX = 30;
  w.ZindelY = 200;
  w.ZindelFrame = 1;
  // Slots run from 1 to 30, so these tables are one-based. The modulos keep mines at X 0..399,
  // submarines at X -30..399 and bombs at Y 20..117.
  for (int i = 1; i <= 30; ++i) {
    w.Mines[i] =
        MineRec{static_cast<int16_t>((i * 37) % 400), static_cast<int16_t>(120 + i * 7), true};
    SubRec& s = w.Subs[i];
    s.X = static_cast<int16_t>(-30 + (i * 53) % 430);
    s.Y = static_cast<int16_t>(130 + (i * 31) % 200);
    s.Active = true;
    s.Dir = i % 2 == 0 ? direction::kLeft : direction::kRight;
    // Only every third submarine gets a nonzero SinkStep, from 1 to 5: i = 3 gives 4 and i = 15
    // gives 1. All the others get 0.
    s.SinkStep = static_cast<int16_t>(i % 3 == 0 ? 1 + i % 5 : 0);
    BombRec& b = w.Bombs[i];
    b.X = static_cast<int16_t>((i * 41) % 406);
    b.Y = static_cast<int16_t>(20 + (i * 7) % 98);
    b.Active = true;
  }
  for (int i = 1; i <= 10; ++i) {
    // Ten aircraft at X 20 to 380, 40 apart, each at a different Y.
    w.Planes[i] = PlaneRec{static_cast<int16_t>(-20 + i * 40),
                           static_cast<int16_t>(5 + (i * 13) % 35),
                           true,
                           static_cast<int16_t>(1 + i % 2),
                           4,
                           0,
                           false};
    w.Explosions[i] =
        ExplosionRec{static_cast<int16_t>(-30 + i * 38), static_cast<int16_t>(100 + (i * 29) % 250),
                     true, static_cast<int16_t>(i)};
  }
  return w;
}

}  // namespace torvane
