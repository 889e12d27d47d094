// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "game/world.h"

namespace torvane {
namespace {

struct OutOfRange {
  const char* name;
  int slot;
  std::function<void(World&, int)> touch;
  const char* message;
};

// Each table is reached through World, where an overflow would land in the next field.
const OutOfRange kOutOfRange[] = {
    {"MinesZero", 0, [](World& w, int i) { w.Mines[i].Active = true; },
     "slot 0 of table Mines is outside 1\\.\\.30"},
    {"MinesPastTheEnd", 31, [](World& w, int i) { w.Mines[i].X = 1; },
     "slot 31 of table Mines is outside 1\\.\\.30"},
    {"SubsNegative", -1, [](World& w, int i) { w.Subs[i].Y = 1; },
     "slot -1 of table Subs is outside 1\\.\\.30"},
    {"ScoresPastTheEnd", 11, [](World& w, int i) { w.Scores[i].Points = 1; },
     "slot 11 of table Scores is outside 1\\.\\.10"},
    {"PlanesPastTheEnd", 11, [](World& w, int i) { w.Planes[i].Active = true; },
     "slot 11 of table Planes is outside 1\\.\\.10"},
    {"BombsReadPastTheEnd", 31, [](World& w, int i) { w.BombCount = w.Bombs[i].X; },
     "slot 31 of table Bombs is outside 1\\.\\.30"},
    {"ExplosionsZero", 0, [](World& w, int i) { w.Explosions[i].Frame = 1; },
     "slot 0 of table Explosions is outside 1\\.\\.10"},
    {"ConstScoresZero", 0, [](World& w, int i) { w.Score = std::as_const(w).Scores[i].Points; },
     "slot 0 of table Scores is outside 1\\.\\.10"},
};

class TableSlotsDeathTest : public ::testing::TestWithParam<OutOfRange> {
 protected:
  void SetUp() override {
    if (!kSlotChecks) GTEST_SKIP() << "release builds do not check slots";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_P(TableSlotsDeathTest, StopsTheProgramNamingTheTable) {
  const OutOfRange& c = GetParam();
  World w;
  EXPECT_DEATH(c.touch(w, c.slot), c.message);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableSlotsDeathTest, ::testing::ValuesIn(kOutOfRange),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableSlots, FirstAndLastSlotsAreTheTablesOwn) {
  World w;
  w.Mines[1].X = 5;
  w.Mines[30].X = 7;
  w.Explosions[10].Frame = 3;
  EXPECT_EQ(w.Mines.begin()->X, 5);
  EXPECT_EQ((w.Mines.end() - 1)->X, 7);
  EXPECT_EQ((w.Explosions.end() - 1)->Frame, 3);
}

}  // namespace
}  // namespace torvane
