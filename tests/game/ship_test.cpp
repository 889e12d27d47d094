// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/fakes.h"

namespace torvane {
namespace {

// Every test starts with the ship at 200,104, seven charges and facing left.
class ShipControl : public ::testing::Test, public testing::GameFixture {
 protected:
  ShipControl() {
    w.ShipX = 200;
    w.ShipY = 104;
    w.Ammo = 7;
    w.Facing = direction::kLeft;
  }
  // Sets both arrows for this frame, then runs exactly one key poll.
  void Frame(bool left, bool right) {
    keys.Hold(Key::Left, left);
    keys.Hold(Key::Right, right);
    game.DoKeys();
  }
};

struct FromRest {
  int frame;
  int64_t speedRaw;
  int shipX;
};

TEST_F(ShipControl, HoldingAnArrowFromRestFollowsTheGrowthTable) {
  // The rows fit this rule: from rest, the speed becomes 1.5 and then grows by a factor of 1.06
  // per frame, with raw 10,000 as 1.0. So 1.5 × 1.06 = 1.59 gives 15,900, then 16,854, then
  // 17,865.24 rounds to 17,865. Frame 24 would pass 6 and is capped at 60,000. The ship moves by
  // the new speed rounded: 1.59 gives 2, so x is 202 after frame 1.
  const FromRest rows[] = {{1, 15900, 202},  {2, 16854, 204},  {3, 17865, 206},  {5, 20073, 210},
                           {10, 26861, 222}, {20, 48105, 260}, {23, 57293, 276}, {24, 60000, 282}};
  for (const bool rightwards : {true, false}) {
    SCOPED_TRACE(rightwards ? "right arrow" : "left arrow");
    w.ShipX = 200;
    w.ShipSpeed = Fixed();
    const int sign = rightwards ? 1 : -1;
    int frame = 0;
    for (const FromRest& row : rows) {
      while (frame < row.frame) {
        Frame(!rightwards, rightwards);
        ++frame;
      }
      EXPECT_EQ(w.ShipSpeed.Raw(), sign * row.speedRaw) << "frame " << frame;
      EXPECT_EQ(w.ShipX, 200 + sign * (row.shipX - 200)) << "frame " << frame;
      EXPECT_EQ(w.Facing, rightwards ? direction::kRight : direction::kLeft);
    }
  }
}

// With no arrow, the speed is divided by 1.1 each frame: 6 becomes 5.4545, then 4.9586, then
// 4.5078. Rounded moves stop after frame 26 at x 257, while the speed keeps shrinking toward its
// floor.
TEST_F(ShipControl, ReleasedAtTopSpeedDriftsTwentySixFramesAndKeepsACreepOfSpeed) {
  w.ShipSpeed = Fixed::FromInt(6);
  std::vector<int64_t> speeds;
  int lastMove = 0;
  for (int frame = 1; frame <= 200; ++frame) {
    const int16_t before = w.ShipX;
    Frame(false, false);
    speeds.push_back(w.ShipSpeed.Raw());
    if (w.ShipX != before) lastMove = frame;
  }
  EXPECT_EQ(speeds[0], 54545);
  EXPECT_EQ(speeds[1], 49586);
  EXPECT_EQ(speeds[2], 45078);
  EXPECT_EQ(lastMove, 26);
  EXPECT_EQ(w.ShipX, 257);
  EXPECT_GT(speeds[95], 5);  // frame 96
  EXPECT_EQ(speeds[96], 5);  // frame 97: 0.0005, and 0.0005 / 1.1 rounds back to it
  EXPECT_EQ(speeds.back(), 5);

  // The floor holds leftwards too: -0.0005 divided by 1.1 rounds back to -0.0005.
  w.ShipSpeed = Fixed::FromRaw(-5);
  Frame(false, false);
  EXPECT_EQ(w.ShipSpeed.Raw(), -5);
}

struct PushCase {
  const char* name;
  int64_t speedBefore;
  bool left, right;
  int64_t speedAfter;
  // Compared as a plain int: 1 in every left case, 2 in every right case.
  int facing;
};

class ShipPush : public ShipControl, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ShipPush, GivesThePushOnlyUntilTheSpeedIsBeyondOne) {
  const PushCase c = GetParam();
  w.ShipSpeed = Fixed::FromRaw(c.speedBefore);
  Frame(c.left, c.right);
  EXPECT_EQ(w.ShipSpeed.Raw(), c.speedAfter);
  EXPECT_EQ(w.Facing, c.facing);
}

// Up to 1 in the pressed direction, the speed is first set to 1.5 that way and then grows: ±1.59.
// This includes reversing from top speed. Just past 1, it only grows: 1.0001 × 1.06 rounds to
// 1.0601. With both arrows held, the left one wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShipPush,
    ::testing::Values(PushCase{"LeftAtMinusOne", -10000, true, false, -15900, 1},
                      PushCase{"LeftAtMinusOnePointOOO1", -10001, true, false, -10601, 1},
                      PushCase{"RightAtOne", 10000, false, true, 15900, 2},
                      PushCase{"RightAtOnePointOOO1", 10001, false, true, 10601, 2},
                      PushCase{"LeftWhileGoingRightAtTopSpeed", 60000, true, false, -15900, 1},
                      PushCase{"RightWhileGoingLeftAtTopSpeed", -60000, false, true, 15900, 2},
                      PushCase{"BothArrowsActAsLeft", 0, true, true, -15900, 1},
                      PushCase{"GrowthIsCappedAtSix", 57293, false, true, 60000, 2},
                      PushCase{"CappedLeftwardsToo", -57293, true, false, -60000, 1}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; });

struct MoveCase {
  int16_t x;
  int64_t speedRaw;
  bool left, right;
  int16_t expectedX;
};

class ShipMove : public ShipControl, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ShipMove, RoundsTiesToEvenAndStopsAtTheEdgesButKeepsTheSpeed) {
  const MoveCase c = GetParam();
  w.ShipX = c.x;
  w.ShipSpeed = Fixed::FromRaw(c.speedRaw);
  Frame(c.left, c.right);
  EXPECT_EQ(w.ShipX, c.expectedX);
  if (c.left || c.right) {
    EXPECT_EQ(std::abs(w.ShipSpeed.Raw()), 60000);
  }
}

// 0.55 drags to exactly 0.5 before the move.
INSTANTIATE_TEST_SUITE_P(Cases, ShipMove,
                         ::testing::Values(MoveCase{346, 60000, false, true, 347},
                                           MoveCase{3, -60000, true, false, 0},
                                           MoveCase{100, 5500, false, false, 100},
                                           MoveCase{101, 5500, false, false, 102},
                                           MoveCase{100, -5500, false, false, 100},
                                           MoveCase{101, -5500, false, false, 100},
                                           MoveCase{200, 5000, false, false, 200}));

// While SkipKeys is set, the poll clears it and returns without asking any key. Speed, position
// and charges stay untouched, although Right and Space are held. On the next poll the speed of 3
// only grows, to 3.18 (raw 31,800), and x moves by 3 to 203.
TEST_F(ShipControl, TheFirstPollOfTheRunReadsNoKeyAndMovesNothing) {
  w.SkipKeys = true;
  w.ShipSpeed = Fixed::FromInt(3);
  keys.Hold(Key::Right);
  keys.Hold(Key::Space);
  game.DoKeys();
  EXPECT_FALSE(w.SkipKeys);
  EXPECT_TRUE(keys.queries.empty());
  EXPECT_EQ(w.ShipSpeed, Fixed::FromInt(3));
  EXPECT_EQ(w.ShipX, 200);
  EXPECT_EQ(w.MineCount, 0);
  game.DoKeys();
  EXPECT_EQ(w.ShipSpeed.Raw(), 31800);
  EXPECT_EQ(w.ShipX, 203);
}

// With Left counting, Right is never queried, though Space still is once. The tap therefore stays
// pending in the keys. The next poll sees it: the earlier -1.59 is reset rightward to 1.5 and
// grown to 1.59.
TEST_F(ShipControl, TheRightArrowIsNotAskedWhileTheLeftCountsSoItsTapWaits) {
  keys.Hold(Key::Left);
  keys.Tap(Key::Right);
  game.DoKeys();
  EXPECT_EQ(keys.queries[Key::Right], 0);
  EXPECT_EQ(keys.queries[Key::Space], 1);
  EXPECT_EQ(w.Facing, direction::kLeft);
  keys.Hold(Key::Left, false);
  game.DoKeys();  // the tap made during the previous frame still counts now
  EXPECT_EQ(w.Facing, direction::kRight);
  EXPECT_EQ(w.ShipSpeed.Raw(), 15900);
}

// The charge is placed at 200 + 26 = 226 from the pre-move x, though the same poll moves the ship
// to 202. One charge is used, leaving six.
TEST_F(ShipControl, SpaceDropsTheChargeFromWhereTheShipStoodBeforeItsMove) {
  clock.now = 10000;
  keys.Hold(Key::Right);
  keys.Hold(Key::Space);
  game.DoKeys();
  EXPECT_EQ(w.ShipX, 202);
  EXPECT_TRUE(w.Mines[1].Active);
  EXPECT_EQ(w.Mines[1].X, 226);
  EXPECT_EQ(w.Ammo, 6);
}

}  // namespace
}  // namespace torvane
