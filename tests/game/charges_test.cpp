// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/fakes.h"

namespace torvane {
namespace {

class DepthCharges : public ::testing::Test, public testing::GameFixture {
 protected:
  // Ammo starts at 7, the cap that RefillAmmo keeps.
  DepthCharges() {
    w.ShipX = 200;
    w.ShipY = 104;
    w.Ammo = 7;
  }
};

struct ReleaseCase {
  int16_t shipX;
  int16_t x;
};

// The rows fit shipX + 26.5 rounded half to even: 200 gives 226.5, so 226; 201 gives 227.5, so
// 228. Y is ShipY + 14 = 118.
TEST_F(DepthCharges, ReleasePointIsBelowTheMiddleOfTheHullRoundedToEven) {
  const ReleaseCase rows[] = {{200, 226}, {201, 228}, {0, 26}, {347, 374}};
  for (const ReleaseCase& row : rows) {
    // Each row starts over with empty slots, a full magazine and a last shot time of zero, so
    // earlier rows cannot block the drop.
    w.Mines = {};
    w.MineCount = 0;
    w.Ammo = 7;
    w.LastShotTime = Fixed();
    clock.now = 100000;
    w.ShipX = row.shipX;
    game.DropMine();
    EXPECT_TRUE(w.Mines[1].Active) << row.shipX;
    EXPECT_EQ(w.Mines[1].X, row.x) << row.shipX;
    EXPECT_EQ(w.Mines[1].Y, 118) << row.shipX;
  }
}

// A gap of 300 ms needs 11 frames of 29 ms, since 10 × 29 = 290 is short and 11 × 29 = 319 is
// enough; frame 1 fires at once, then 12, 23 and so on until the seventh shot empties the
// magazine.
TEST_F(DepthCharges, HeldSpaceFiresEveryEleventhFrameOf29MsUntilTheMagazineIsEmpty) {
  clock.now = 5000;
  std::vector<int> firedIn;
  for (int frame = 1; frame <= 100; ++frame, clock.now += 29) {
    const int16_t before = w.Ammo;
    game.DropMine();
    if (w.Ammo != before) firedIn.push_back(frame);
  }
  EXPECT_EQ(firedIn, (std::vector<int>{1, 12, 23, 34, 45, 56, 67}));
  EXPECT_EQ(w.MineCount, 7);
  for (int slot = 1; slot <= 7; ++slot) EXPECT_TRUE(w.Mines[slot].Active);
  // The seventh shot came in frame 67, which is 66 frames after the first.
  EXPECT_EQ(w.LastShotTime, Fixed::FromInt(5000 + 66 * 29));
}

struct FireCase {
  const char* name;
  int32_t lastShot;
  int32_t now;
  int16_t ammo;
  int16_t mineCount;
  bool fires;
};

class FireLimits : public DepthCharges, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireLimits, ARefusedChargeChangesNothingNotEvenTheLastShotTime) {
  const FireCase c = GetParam();
  w.LastShotTime = Fixed::FromInt(c.lastShot);
  w.Ammo = c.ammo;
  w.MineCount = c.mineCount;
  // Busy slots for the falling charges the count claims, so a drop goes to the next one.
  for (int slot = 1; slot <= c.mineCount && slot < 30; ++slot) w.Mines[slot].Active = true;
  clock.now = c.now;
  game.DropMine();
  if (c.fires) {
    EXPECT_EQ(w.LastShotTime, Fixed::FromInt(c.now));
    EXPECT_EQ(w.Ammo, c.ammo - 1);
    EXPECT_EQ(w.MineCount, c.mineCount + 1);
    EXPECT_TRUE(w.Mines[c.mineCount + 1].Active);
  } else {
    EXPECT_EQ(w.LastShotTime, Fixed::FromInt(c.lastShot));
    EXPECT_EQ(w.Ammo, c.ammo);
    EXPECT_EQ(w.MineCount, c.mineCount);
    // At a count of 30 there is no next slot to check.
    if (c.mineCount < 30) {
      EXPECT_FALSE(w.Mines[c.mineCount + 1].Active);
    }
  }
}

// Elapsed time is taken modulo 2^32: WrapTooSoon is (INT32_MIN + 198) − (INT32_MAX − 100) = 299 ms
// and is refused, the next case is 300 ms and fires, and FirstChargeJustBelowZero is −1 − 0 = 2^32
// − 1 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, FireLimits,
    ::testing::Values(FireCase{"Gap299", 1000, 1299, 7, 0, false},
                      FireCase{"Gap300", 1000, 1300, 7, 0, true},
                      FireCase{"NoAmmo", 1000, 9000, 0, 0, false},
                      FireCase{"ThirtyFalling", 1000, 9000, 7, 30, false},
                      FireCase{"TwentyNineFalling", 1000, 9000, 7, 29, true},
                      FireCase{"LastAmmo", 1000, 9000, 1, 3, true},
                      FireCase{"FirstChargeTooSoonAfterBoot", 0, 299, 7, 0, false},
                      FireCase{"FirstChargeAfterBoot", 0, 300, 7, 0, true},
                      FireCase{"FirstChargeWhileTheCounterReadsNegative", 0, -2000000000, 7, 0,
                               true},
                      FireCase{"FirstChargeJustBelowZero", 0, -1, 7, 0, true},
                      FireCase{"WrapTooSoon", INT32_MAX - 100, INT32_MIN + 198, 7, 0, false},
                      FireCase{"WrapAfter300", INT32_MAX - 100, INT32_MIN + 199, 7, 0, true},
                      FireCase{"MoreThan2To31MsAgo", 1000, 1000 + INT32_MIN, 7, 0, true}),
    [](const ::testing::TestParamInfo<FireCase>& info) { return info.param.name; });

// The refused drop at 1400 leaves the last shot time at 1000, so right after the refill 1400 −
// 1000 = 400 ≥ 300 and the drop fires with no new wait.
TEST_F(DepthCharges, ARefillAfterAnEmptyMagazineFiresAtOnceWhenTheIntervalHasPassed) {
  clock.now = 1000;
  w.Ammo = 1;
  game.DropMine();
  clock.now = 1400;
  game.DropMine();  // refused for want of ammunition
  EXPECT_EQ(w.LastShotTime, Fixed::FromInt(1000));
  game.RefillAmmo();
  game.DropMine();
  EXPECT_EQ(w.MineCount, 2);
  EXPECT_EQ(w.LastShotTime, Fixed::FromInt(1400));
}

// Slot 1 is taken even though the count claims two charges, so the slot is chosen by the Active
// flags and not by MineCount.
TEST_F(DepthCharges, ANewChargeTakesTheLowestFreeSlot) {
  w.Mines[2].Active = true;
  w.Mines[3].Active = true;
  w.MineCount = 2;
  clock.now = 1000;
  game.DropMine();
  EXPECT_TRUE(w.Mines[1].Active);
  EXPECT_FALSE(w.Mines[4].Active);
  EXPECT_EQ(w.MineCount, 3);
}

TEST_F(DepthCharges, RefillAddsOneUpToSeven) {
  // Each row is {before, after}: 0 gives 1, 6 gives 7, and 7 stays at 7.
  const int16_t rows[][2] = {{0, 1}, {6, 7}, {7, 7}};
  for (const auto& row : rows) {
    w.Ammo = row[0];
    game.RefillAmmo();
    EXPECT_EQ(w.Ammo, row[1]) << row[0];
  }
}

}  // namespace
}  // namespace torvane
