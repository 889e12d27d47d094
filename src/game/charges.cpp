// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
constexpr int32_t kMinShotGapMs = 300;
}  // namespace

void Game::DropMine() {
  const int32_t now = s_.clock.TickCount();
  const auto last = static_cast<int32_t>(w.LastShotTime.Rounded());
  // Elapsed() is right across a wrap of the counter. A negative difference can only mean
  // that more than 2^31 ms (about 24.8 days) separate the readings, or that no charge was
  // ever dropped and the counter merely happens to read negative against the starting 0:
  // both mean the last charge was long ago, so it must not hold this one back.
  const int32_t gap = Elapsed(now, last);
  if (gap >= 0 && gap < kMinShotGapMs) return;
  if (w.Ammo == 0) return;
  if (w.MineCount == kMineSlots) return;
  w.LastShotTime = Fixed::FromInt(s_.clock.TickCount());
  --w.Ammo;
  ++w.MineCount;
  MineRec& m = w.Mines[FirstFreeOrLast(w.Mines)];
  m.Active = true;
  m.Y = static_cast<int16_t>(w.ShipY + kShipHeight);  // from under the hull
  m.X = static_cast<int16_t>(RoundHalfEven(w.ShipX + kShipWidth / 2.0));
}

void Game::RefillAmmo() {
  if (w.Ammo != kMagazine) ++w.Ammo;
}

}  // namespace torvane
