// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"

namespace torvane {
namespace {

// Combines gtest's fixture with GameFixture, which supplies the w, game and random used below.
class Aircraft : public ::testing::Test, public testing::GameFixture {};

TEST_F(Aircraft, WithTenFlyingNothingIsReseededOrDrawn) {
  // At ten aircraft, SpawnPlane returns before reseeding, so the random log stays empty and the
  // count stays 10.
  w.PlaneCount = 10;
  game.SpawnPlane();
  EXPECT_TRUE(random.log.empty());
  EXPECT_EQ(w.PlaneCount, 10);
}

TEST_F(Aircraft, AnAircraftAppearsWhen130rIsBelow20) {
  // 20/130 = 0.153846...
  const std::pair<float, bool> rows[] = {{0.0f, true}, {0.1538f, true}, {0.1539f, false}};
  for (const auto& [r, created] : rows) {
    w = World{};
    w.PlaneCount = 9;  // the chance does not depend on how many fly
    random.log.clear();
    // The chance, then the side and the altitude; a refused roll uses only the first draw, as the
    // expected log shows.
    random.draws = {r, 0.7f, 0.0f};
    game.SpawnPlane();
    EXPECT_EQ(w.Planes[1].Active, created) << r;
    EXPECT_EQ(w.PlaneCount, created ? 10 : 9) << r;
    EXPECT_EQ(random.log, created ? (std::vector<std::string>{"reseed", "draw", "draw", "draw"})
                                  : (std::vector<std::string>{"reseed", "draw"}))
        << r;
    // Drops the side and altitude draws that a refused row left unused.
    random.draws.clear();
  }
}

// Holds the side and altitude draws, the expected X, Dir and Y on entry, and X after one
// MovePlanes.
struct PlaneEntryCase {
  float side, altitude;
  int16_t x, dir, y, xAfterMove;
};

TEST_F(Aircraft, EntersAtAnEdgeAtARandomAltitudeAndMovesInTheSameFrame) {
  // Sides 0.7 and 0.5 enter at 402 with Dir 1 and move 4 left; side 0.2 enters at -31 with Dir 2
  // and moves 4 right. Altitude 0.0 gives 5, 0.5 gives 22, and the largest float below 1 gives 39.
  const PlaneEntryCase rows[] = {{0.7f, 0.0f, 402, 1, 5, 398},
                                 {0.2f, 0.99999994f, -31, 2, 39, -27},
                                 {0.5f, 0.5f, 402, 1, 22, 398}};
  for (const PlaneEntryCase& c : rows) {
    w = World{};
    // The first draw of 0.0 always passes the chance test.
    random.draws = {0.0f, c.side, c.altitude};
    game.SpawnPlane();
    const PlaneRec& p = w.Planes[1];
    EXPECT_TRUE(p.Active);
    EXPECT_EQ(p.X, c.x);
    EXPECT_EQ(p.Dir, c.dir);
    EXPECT_EQ(p.Y, c.y);
    EXPECT_EQ(p.Speed, 4);
    EXPECT_FALSE(p.HasBombed);
    EXPECT_EQ(p.BombsLeft, 0);
    game.MovePlanes();
    EXPECT_EQ(p.X, c.xAfterMove);
  }
}

TEST_F(Aircraft, LeavingMidSalvoEndsItAndTheReusedSlotCanBombAgain) {
  // Slot 1 sits at X -30 heading left, with five bombs of its salvo still to drop.
  w.Planes[1] = PlaneRec{-30, 20, true, 1, 4, 5, true};
  w.PlaneCount = 1;
  // This move takes it off the board, which clears BombsLeft and HasBombed along with Active.
  game.MovePlanes();
  EXPECT_FALSE(w.Planes[1].Active);
  EXPECT_EQ(w.Planes[1].BombsLeft, 0);
  EXPECT_FALSE(w.Planes[1].HasBombed);
  game.DropBombs();
  EXPECT_EQ(w.BombCount, 0);

  random.draws = {0.0f, 0.7f, 0.0f};
  // The new aircraft reuses slot 1 and starts with HasBombed false, so it may start a salvo of its
  // own.
  game.SpawnPlane();
  EXPECT_TRUE(w.Planes[1].Active);
  EXPECT_FALSE(w.Planes[1].HasBombed);
  EXPECT_EQ(w.Planes[1].BombsLeft, 0);
}

}  // namespace
}  // namespace torvane
