// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/fakes.h"

namespace torvane {
namespace {

// The silhouette picture, with every read written down in order.
class ReadLog : public Silhouette {
 public:
  testing::FakeSilhouette picture;
  // Mutable because GetPixel is const. Tests clear it before a step and read back each coordinate
  // tested, in order.
  mutable std::vector<std::pair<int, int>> reads;
  int32_t GetPixel(int x, int y) const override {
    reads.emplace_back(x, y);
    return picture.GetPixel(x, y);
  }
};

struct ProjectileFixture : ::testing::Test {
  testing::FakeClock clock;
  testing::FakeKeys keys;
  testing::ScriptedRandom random;
  testing::RecordingSound sound;
  ReadLog silhouette;
  testing::RecordingDialogs dialogs;
  Game game{Seams{clock, keys, random, sound, silhouette, dialogs}};
  World& w = game.w;

  ProjectileFixture() {
    w.ShipY = 104;
    w.Strength = 20;
  }
  // Keeps BombCount in step with the active slots, as MoveShots counts a bomb down when it frees
  // the slot.
  void AddBomb(int slot, int16_t x, int16_t y, Fixed vx) {
    w.Bombs[slot] = BombRec{x, y, true, vx};
    ++w.BombCount;
  }
};

// A charge starting at y 118 is first tested at 120, so it sinks before its test. 118 + 2 × 121 =
// 360 is reached in the 121st step, which both tests and frees it. Freeing resets its X and Y to 0
// and leaves MineCount at 0.
TEST_F(ProjectileFixture, AChargeSinksTwoPixelsAStepAndLeavesAfter121Steps) {
  w.Mines[1] = MineRec{226, 118, true};
  w.MineCount = 1;
  std::vector<int> testedAt;
  int steps = 0;
  // The step limit ends the loop even if the charge is never freed.
  while (w.Mines[1].Active && steps < 500) {
    silhouette.reads.clear();
    game.MoveShots();
    ++steps;
    // A charge tests four points per step. The ordering test shows them as the corners of a 6 by 6
    // square at its new position.
    ASSERT_EQ(silhouette.reads.size(), 4u);
    testedAt.push_back(silhouette.reads[0].second);
  }
  EXPECT_EQ(steps, 121);
  EXPECT_EQ(testedAt.front(), 120);
  EXPECT_EQ(testedAt[1], 122);
  EXPECT_EQ(testedAt.back(), 360);  // tested in the step that frees it
  EXPECT_EQ(w.MineCount, 0);
  EXPECT_EQ(w.Mines[1].X, 0);
  EXPECT_EQ(w.Mines[1].Y, 0);
  EXPECT_TRUE(sound.cues.empty());
}

// From 358 the charge reaches 360 and is freed in this step. A 0 at its first tested point counts
// as a strike, giving one explosion cue. Freeing and striking together still drop MineCount by one
// only, from 1 to 0.
TEST_F(ProjectileFixture, AChargeStruckInTheStepThatReaches360IsCountedDownOnce) {
  w.Mines[1] = MineRec{226, 358, true};
  w.MineCount = 1;
  silhouette.picture.Set(226, 360, 0);
  game.MoveShots();
  EXPECT_FALSE(w.Mines[1].Active);
  EXPECT_EQ(w.MineCount, 0);
  EXPECT_EQ(sound.cues, (std::vector<std::string>{"explo"}));
}

TEST_F(ProjectileFixture, ABombWithVx4DriftsThirtyThreePixelsFromY19To117) {
  for (const int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    AddBomb(1, 100, 19, Fixed::FromInt(4 * sign));
    std::vector<int> xs{100};
    std::vector<int64_t> vxs;
    int lastY = 0;
    while (w.Bombs[1].Active) {
      silhouette.reads.clear();
      game.MoveShots();
      // Recorded only while active, because the freeing step resets VX to zero.
      if (w.Bombs[1].Active) vxs.push_back(w.Bombs[1].VX.Raw());
      // A bomb tests a single point per step, at its new position.
      ASSERT_EQ(silhouette.reads.size(), 1u);
      xs.push_back(silhouette.reads[0].first);
      lastY = silhouette.reads[0].second;
    }
    const std::vector<int64_t> firstVx{36000, 32400, 29160, 26244, 23620, 21258};
    for (size_t k = 0; k < firstVx.size(); ++k) EXPECT_EQ(vxs[k], sign * firstVx[k]);
    const int firstSteps[] = {4, 3, 3, 3, 2, 2, 2};
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(xs[k + 1] - xs[k], sign * firstSteps[k]) << k;
    EXPECT_EQ(xs.size() - 1, 49u);
    EXPECT_EQ(xs.back() - 100, sign * 33);
    EXPECT_EQ(lastY, 117);
    EXPECT_EQ(w.BombCount, 0);
    EXPECT_EQ(w.Bombs[1].VX, Fixed());
  }
}

TEST_F(ProjectileFixture, ABombIsFreedAt117Or118AndTestedThereToo) {
  // Each row gives a start y, the y of the last test, and the steps taken. An odd start stops at
  // 117 and an even start at 118, so a bomb never passes them.
  const int rows[][3] = {{19, 117, 49}, {20, 118, 49}, {115, 117, 1}, {116, 118, 1}};
  for (const auto& row : rows) {
    AddBomb(3, 200, static_cast<int16_t>(row[0]), Fixed());
    silhouette.reads.clear();
    int steps = 0;
    while (w.Bombs[3].Active) {
      game.MoveShots();
      ++steps;
    }
    EXPECT_EQ(steps, row[2]) << row[0];
    EXPECT_EQ(silhouette.reads.back().second, row[1]) << row[0];
    EXPECT_EQ(w.BombCount, 0);
  }
}

// Raw 5556 times 0.9 is 5000.4, which rounds to 5000, a speed of 0.5. From 100, 100.5 rounds down
// to the even 100; from 101, 101.5 rounds up to the even 102.
TEST_F(ProjectileFixture, ABombsSidewaysStepRoundsTiesToEven) {
  // 0.5556 loses 0.0556 of drag and moves by exactly 0.5.
  const int16_t rows[][2] = {{100, 100}, {101, 102}};
  for (const auto& row : rows) {
    AddBomb(1, row[0], 50, Fixed::FromRaw(5556));
    game.MoveShots();
    EXPECT_EQ(w.Bombs[1].VX.Raw(), 5000);
    EXPECT_EQ(w.Bombs[1].X, row[1]) << row[0];
    // Clears the slot so the next row starts from a fresh bomb.
    w.Bombs[1] = BombRec{};
  }
  // Leftwards, 101 - 0.5 = 100.5 rounds to the even 100.
  AddBomb(1, 101, 50, Fixed::FromRaw(-5556));
  game.MoveShots();
  EXPECT_EQ(w.Bombs[1].X, 100);
}

// Slots are processed by index, charge before bomb. Charge 1's four corners come first, then bomb
// 1's one point, then slot 2 in the same pattern.
TEST_F(ProjectileFixture, ChargeIIsTestedBeforeBombIAndBothBeforeSlotIPlusOne) {
  w.Mines[1] = MineRec{10, 200, true};
  w.Mines[2] = MineRec{20, 200, true};
  w.MineCount = 2;
  AddBomb(1, 30, 40, Fixed());
  AddBomb(2, 40, 40, Fixed());
  game.MoveShots();
  const std::vector<std::pair<int, int>> expected{{10, 202}, {16, 202}, {16, 208}, {10, 208},
                                                  {30, 42},  {20, 202}, {26, 202}, {26, 208},
                                                  {20, 208}, {40, 42}};
  EXPECT_EQ(silhouette.reads, expected);
}

// No active charge or bomb means no silhouette reads, no random draws and no sound cues in the
// step.
TEST_F(ProjectileFixture, WithNothingFallingTheStepReadsAndDrawsNothing) {
  game.MoveShots();
  EXPECT_TRUE(silhouette.reads.empty());
  EXPECT_EQ(random.drawn, 0);
  EXPECT_TRUE(sound.cues.empty());
}

}  // namespace
}  // namespace torvane
