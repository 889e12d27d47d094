// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/texts.h"
#include "support/fakes.h"

namespace torvane {
namespace {

struct Bombs : ::testing::Test, testing::GameFixture {
  // Puts the ship at (100, 104) with a strength of 20 for every test.
  Bombs() {
    w.ShipX = 100;
    w.ShipY = 104;
    w.Strength = 20;
  }
  // Adds an active aircraft at altitude 20 with speed 4 and bumps PlaneCount, so one call per slot
  // keeps the count right.
  void Plane(int slot, int16_t x, int16_t dir, int16_t bombsLeft = 0, bool hasBombed = false) {
    w.Planes[slot] = PlaneRec{x, 20, true, dir, 4, bombsLeft, hasBombed};
    ++w.PlaneCount;
  }
  // Occupies all 30 bomb slots, so no new bomb can be placed.
  void FillBombTable() {
    for (int slot = 1; slot <= 30; ++slot) w.Bombs[slot] = BombRec{200, 60, true, Fixed()};
    w.BombCount = 30;
  }
};

// One case gives where the aircraft stands relative to the ship, its direction, whether a salvo
// starts and, if so, the first bomb's X and raw VX.
struct SpanCase {
  const char* name;
  int16_t offset;  // aircraft X - ShipX
  int16_t dir;
  bool starts;
  int16_t bombX;
  int64_t vxRaw;
};

class SalvoStart : public Bombs, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SalvoStart, NeedsTheLeftEdgeStrictlyInsideTheShipsSpan) {
  const SpanCase c = GetParam();
  Plane(1, static_cast<int16_t>(100 + c.offset), c.dir);
  // A draw of 0.5 makes a salvo of 6.
  random.draws = {0.5f};
  game.DropBombs();
  if (c.starts) {
    EXPECT_EQ(random.log, (std::vector<std::string>{"reseed", "draw"}));
    EXPECT_TRUE(w.Planes[1].HasBombed);
    EXPECT_EQ(w.Planes[1].BombsLeft, 6 - 1);  // 7 x 0.5 + 3 = 6.5
    EXPECT_EQ(w.BombCount, 1);
    const BombRec& b = w.Bombs[1];
    EXPECT_TRUE(b.Active);
    EXPECT_EQ(b.X, c.bombX);
    // Y 34 is 14 below the aircraft's altitude of 20.
    EXPECT_EQ(b.Y, 34);
    EXPECT_EQ(b.VX.Raw(), c.vxRaw);
  } else {
    EXPECT_TRUE(random.log.empty());
    EXPECT_FALSE(w.Planes[1].HasBombed);
    EXPECT_EQ(w.BombCount, 0);
    EXPECT_FALSE(w.Bombs[1].Active);
  }
}

// Offsets 1 to 52 start a salvo; 0 and 53 do not. Heading left (Dir 1), the first bomb appears at
// aircraft X + 20 (101 → 121); heading right (Dir 2), at X + 4 (101 → 105), with a VX of the
// matching sign.
INSTANTIATE_TEST_SUITE_P(Cases, SalvoStart,
                         ::testing::Values(SpanCase{"AtShipX", 0, 1, false, 0, 0},
                                           SpanCase{"OneIn", 1, 1, true, 121, -40000},
                                           SpanCase{"LastIn", 52, 1, true, 172, -40000},
                                           SpanCase{"AtTheRightEnd", 53, 1, false, 0, 0},
                                           SpanCase{"RightwardsAtShipX", 0, 2, false, 0, 0},
                                           SpanCase{"RightwardsOneIn", 1, 2, true, 105, 40000},
                                           SpanCase{"RightwardsLastIn", 52, 2, true, 156, 40000},
                                           SpanCase{"RightwardsAtTheEnd", 53, 2, false, 0, 0}),
                         [](const ::testing::TestParamInfo<SpanCase>& info) {
                           return info.param.name;
                         });

TEST_F(Bombs, ASalvoOf3To9BombsGoesOnOneAFrameAfterLeavingTheShip) {
  // The salvo is 7 × r + 3 rounded down: 3 at 0, 6 at 0.5 and 9 at the largest float below 1.
  const std::pair<float, int> rows[] = {{0.0f, 3}, {0.5f, 6}, {0.99999994f, 9}};
  for (const auto& [r, size] : rows) {
    // Clears the bombs left by the previous row.
    w.Bombs = {};
    w.BombCount = 0;
    random.log.clear();
    Plane(2, 120, 1);
    random.draws = {r};
    for (int frame = 1; frame <= 12; ++frame) {
      game.DropBombs();
      // The test moves the aircraft itself, 4 left each frame, so the k-th bomb starts at 120 + 20
      // − 4(k − 1).
      w.Planes[2].X = static_cast<int16_t>(w.Planes[2].X - 4);
    }
    EXPECT_EQ(w.BombCount, size) << r;
    EXPECT_EQ(w.Planes[2].BombsLeft, 0);
    EXPECT_EQ(random.log.size(), 2u);  // one reseed and one draw for the whole salvo
    for (int slot = 1; slot <= size; ++slot)
      EXPECT_EQ(w.Bombs[slot].X, 120 + 20 - 4 * (slot - 1)) << slot;
    // No bomb lies beyond the salvo's size.
    EXPECT_FALSE(w.Bombs[size + 1].Active);
  }
}

TEST_F(Bombs, AFullBombTableHoldsBackTheSalvoWithItsWholeSizeAndEveryLaterSlot) {
  // With no free slot, the new salvo keeps its whole size of 9, and later aircraft are not
  // reached.
  FillBombTable();
  Plane(1, 110, 1);              // over the ship: starts its salvo now
  Plane(2, 300, 1, 2, true);     // in the middle of its salvo
  Plane(3, 120, 2);              // over the ship too, but never reached
  random.draws = {0.99999994f};  // a salvo of 9
  game.DropBombs();
  EXPECT_TRUE(w.Planes[1].HasBombed);
  EXPECT_EQ(w.Planes[1].BombsLeft, 9);
  EXPECT_EQ(w.Planes[2].BombsLeft, 2);
  EXPECT_FALSE(w.Planes[3].HasBombed);
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(w.BombCount, 30);

  // Freeing slot 5 lets exactly one bomb out.
  w.Bombs[5] = BombRec{};  // one bomb falls out
  w.BombCount = 29;
  w.Planes[1].X = 250;  // wherever the aircraft has got to
  game.DropBombs();
  EXPECT_EQ(w.Planes[1].BombsLeft, 8);
  // Dropped at the aircraft's current X plus 20: 250 + 20.
  EXPECT_EQ(w.Bombs[5].X, 270);
  // After that one bomb the table is full again, so aircraft 2 and 3 still wait.
  EXPECT_EQ(w.Planes[2].BombsLeft, 2);
  EXPECT_FALSE(w.Planes[3].HasBombed);
  EXPECT_EQ(w.BombCount, 30);
}

TEST_F(Bombs, LowerSlotsAreServedFirstWhenOnlyOneBombFits) {
  // With 29 of 30 slots taken, there is room for one bomb.
  for (int slot = 1; slot <= 29; ++slot) w.Bombs[slot] = BombRec{200, 60, true, Fixed()};
  w.BombCount = 29;
  Plane(1, 300, 1, 1, true);
  Plane(2, 320, 1, 1, true);
  game.DropBombs();
  EXPECT_EQ(w.Planes[1].BombsLeft, 0);
  EXPECT_EQ(w.Planes[2].BombsLeft, 1);
  // Slot 30 holds aircraft 1's bomb at 300 + 20, and aircraft 2 keeps its one.
  EXPECT_EQ(w.Bombs[30].X, 320);
}

struct StrikeCase {
  const char* name;
  int16_t x, y;
  int32_t colour;  // painted at (x, y) when the point lies on the board
  bool strikes;
};

class BombStrike : public Bombs, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(BombStrike, OnlyANonWhitePixelOnTheBoardStrikes) {
  const StrikeCase c = GetParam();
  // Fills rows 104 to 117 across the whole board, so only the pixel set next decides the outcome.
  silhouette.FillRect(0, 104, 406, 14);  // a ship as wide as the board
  // Off-board points are not painted, and they must miss even though the ship fills the board.
  if (c.x >= 0 && c.x < kBoardWidth) silhouette.Set(c.x, c.y, c.colour);
  w.Bombs[4] = BombRec{c.x, c.y, true, Fixed()};
  w.BombCount = 1;
  game.BombHitTest(4);
  // A strike costs one point of strength, ends the bomb, lowers BombCount and plays "hit".
  EXPECT_EQ(w.Strength, c.strikes ? 19 : 20);
  EXPECT_EQ(w.Bombs[4].Active, !c.strikes);
  EXPECT_EQ(w.BombCount, c.strikes ? 0 : 1);
  EXPECT_EQ(sound.cues, c.strikes ? std::vector<std::string>{"hit"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, BombStrike,
                         ::testing::Values(StrikeCase{"Black", 120, 110, 0, true},
                                           StrikeCase{"Grey", 120, 110, 0x808080, true},
                                           StrikeCase{"White", 120, 110, kWhite, false},
                                           StrikeCase{"LeftOfTheBoard", -1, 110, 0, false},
                                           StrikeCase{"RightOfTheBoard", 406, 110, 0, false}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) {
                           return info.param.name;
                         });

TEST_F(Bombs, TheTwentiethStrikeEndsTheGameWithTheBox) {
  // A ship 53 wide at ShipX 100, covering the bomb at (120, 110).
  silhouette.FillRect(100, 104, 53, 14);
  for (int strike = 1; strike <= 20; ++strike) {
    w.Bombs[1] = BombRec{120, 110, true, Fixed()};
    w.BombCount = 1;
    game.BombHitTest(1);
    EXPECT_EQ(w.Strength, 20 - strike);
    // Only the strike that brings strength to 0 pauses the game and shows the game-over box.
    EXPECT_EQ(w.Paused, strike == 20);
    EXPECT_EQ(dialogs.boxes.size(), strike == 20 ? 1u : 0u);
  }
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].kind, "info");
  EXPECT_EQ(dialogs.boxes[0].title, texts::kWindowTitle);
  EXPECT_EQ(dialogs.boxes[0].text, texts::kGameOver);
  EXPECT_EQ(sound.cues.size(), 20u);
}

TEST_F(Bombs, ASecondStrikeInTheSameFrameEndsTheGameAgain) {
  silhouette.FillRect(100, 104, 53, 14);
  w.Strength = 1;
  w.Bombs[1] = BombRec{110, 108, true, Fixed()};
  // Two bombs lie on the ship, and both are reached in one MoveShots.
  w.Bombs[2] = BombRec{130, 104, true, Fixed()};
  w.BombCount = 2;
  std::vector<std::string> seen;
  // The hooks record the state at each cue and each box, so the order of decrement, cue and box is
  // checked.
  sound.onPlay = [&] {
    seen.push_back("hit: strength " + std::to_string(w.Strength) + ", bombs " +
                   std::to_string(w.BombCount));
  };
  dialogs.onInformation = [&] {
    seen.push_back("box: strength " + std::to_string(w.Strength) + (w.Paused ? ", paused" : ""));
  };
  game.MoveShots();
  // The second strike takes strength to -1 before its cue, yet its box and the end state show 0,
  // and the game-over box appears a second time.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"hit: strength 0, bombs 1", "box: strength 0, paused",
                                      "hit: strength -1, bombs 0", "box: strength 0, paused"}));
  EXPECT_EQ(w.Strength, 0);
  EXPECT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_FALSE(w.Bombs[1].Active);
  EXPECT_FALSE(w.Bombs[2].Active);
}

TEST_F(Bombs, ABombStrikingOnTheShipsBottomRowIsCountedDownOnce) {
  silhouette.FillRect(100, 104, 53, 14);
  // Row 115 lies near the bottom of the ship's rows 104 to 117.
  w.Bombs[1] = BombRec{120, 115, true, Fixed()};
  w.BombCount = 1;
  game.MoveShots();
  // The bomb is counted down once, not twice, and its record ends at (0, 0).
  EXPECT_EQ(w.BombCount, 0);
  EXPECT_EQ(w.Strength, 19);
  EXPECT_EQ(w.Bombs[1].X, 0);
  EXPECT_EQ(w.Bombs[1].Y, 0);
}

}  // namespace
}  // namespace torvane
