// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
// The spawn chance is this minus the live count. With none active, a draw r spawns when r * 130 <
// 32, that is when r is below about 0.246.
constexpr int kSubChanceBase = 32;
constexpr int16_t kSubLeftEntryX = -38;
constexpr int16_t kWreckGoneStep = 10;
constexpr int kSinkPerFrame = 3;
// The draw that SpeedFor turns into a speed.
constexpr DrawRange kSpeedDraw{1.0, 100.0};

int16_t SpeedFor(int64_t n) {
  // A draw of 80 or more gives speed 3, 50 to 79 gives 2, and anything lower gives 1.
  if (n >= 80) return 3;
  if (n >= 50) return 2;
  return 1;
}
}  // namespace

void Game::SpawnSub() {
  // A full table returns before SpawnDrawn, so no seed is taken. A spawn that goes ahead takes two
  // seeds, one here and one below.
  if (w.SubCount == kSubSlots) return;
  if (!SpawnDrawn(kSubChanceBase - w.SubCount)) return;
  ++w.SubCount;
  SubRec& sub = w.Subs[FirstFreeOrLast(w.Subs)];
  sub.Active = true;
  EnterAtRandomEdge(sub, kSubLeftEntryX);
  sub.Y = static_cast<int16_t>(kSubY.Pick(s_.random.Next()));
  s_.random.Reseed();
  sub.Speed = SpeedFor(kSpeedDraw.Pick(s_.random.Next()));
  // For example, Y 200 at speed 3 gives 200 / 10 * 6 = 120 points.
  sub.Points = static_cast<int16_t>(RoundHalfEven(sub.Y / 10.0 * (2.0 * sub.Speed)));
}

void Game::MoveSubs() {
  for (SubRec& sub : w.Subs) {
    if (!sub.Active) continue;
    const int velocity = sub.Dir == direction::kRight ? sub.Speed : -sub.Speed;
    // A sinking wreck only drops 3 per frame and never moves sideways. At step 10 its slot is
    // cleared.
    if (sub.SinkStep != 0) {
      ++sub.SinkStep;
      sub.Y = static_cast<int16_t>(sub.Y + kSinkPerFrame);
      if (sub.SinkStep == kWreckGoneStep) {
        sub.SinkStep = 0;
        sub.X = 0;
        sub.Y = 0;
        sub.Dir = 0;
        sub.Active = false;
      }
    } else {
      sub.X = static_cast<int16_t>(sub.X + velocity);
    }
    // The bounds are strict, so a submarine sitting exactly on an entry x, as one does when it has
    // just entered, stays.
    if (sub.X < kSubLeftEntryX || sub.X > kRightEntryX) {
      sub = SubRec{};
      --w.SubCount;
    }
  }
}

}  // namespace torvane
