// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"

namespace torvane {
namespace {

class Submarines : public ::testing::Test, public testing::GameFixture {};

const std::vector<std::string> kRefused{"reseed", "draw"};
const std::vector<std::string> kCreated{"reseed", "draw", "draw", "draw", "reseed", "draw"};

struct ChanceCase {
  const char* name;
  int16_t subCount;
  float r;
  bool created;
};

class SubChance : public Submarines, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(SubChance, ASubmarineAppearsWhen130rIsBelow32MinusSubCount) {
  const ChanceCase c = GetParam();
  w.SubCount = c.subCount;
  random.draws = {c.r, 0.7f, 0.5f, 0.2f};
  game.SpawnSub();
  EXPECT_EQ(random.log, c.created ? kCreated : kRefused);
  EXPECT_EQ(w.SubCount, c.created ? c.subCount + 1 : c.subCount);
  EXPECT_EQ(w.Subs[1].Active, c.created);
}

// 32/130 = 0.24615..., 3/130 = 0.023077..., 34/130 = 0.26154...
INSTANTIATE_TEST_SUITE_P(Cases, SubChance,
                         ::testing::Values(ChanceCase{"NoneCounted", 0, 0.2461f, true},
                                           ChanceCase{"NoneCountedMissed", 0, 0.2462f, false},
                                           ChanceCase{"TwentyNine", 29, 0.0230f, true},
                                           ChanceCase{"TwentyNineMissed", 29, 0.0231f, false},
                                           ChanceCase{"MinusTwo", -2, 0.2615f, true},
                                           ChanceCase{"MinusTwoMissed", -2, 0.2616f, false},
                                           ChanceCase{"Zero", 0, 0.0f, true}),
                         [](const ::testing::TestParamInfo<ChanceCase>& info) {
                           return info.param.name;
                         });

TEST_F(Submarines, WithThirtyCountedNothingIsReseededOrDrawn) {
  w.SubCount = 30;
  game.SpawnSub();
  EXPECT_TRUE(random.log.empty());
  EXPECT_EQ(w.SubCount, 30);
}

struct EntryCase {
  const char* name;
  float side, depth, speed;
  int16_t x, dir, y, speedValue, points, xAfterMove;
};

class SubEntry : public Submarines, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SubEntry, SideDepthSpeedAndPointsComeFromTheDraws) {
  const EntryCase c = GetParam();
  random.draws = {0.0f, c.side, c.depth, c.speed};
  game.SpawnSub();
  const SubRec& s = w.Subs[1];
  EXPECT_TRUE(s.Active);
  EXPECT_EQ(s.X, c.x);
  EXPECT_EQ(s.Dir, c.dir);
  EXPECT_EQ(s.Y, c.y);
  EXPECT_EQ(s.Speed, c.speedValue);
  EXPECT_EQ(s.Points, c.points);
  EXPECT_EQ(s.SinkStep, 0);
  game.MoveSubs();
  EXPECT_EQ(s.X, c.xAfterMove);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubEntry,
    ::testing::Values(EntryCase{"RightFastShallow", 0.7f, 0.0f, 0.99f, 402, 1, 130, 3, 78, 399},
                      EntryCase{"LeftSlowDeep", 0.2f, 0.99999994f, 0.0f, -38, 2, 329, 1, 66, -37},
                      EntryCase{"HalfGoesRight", 0.5f, 0.5f, 0.5f, 402, 1, 230, 2, 92, 400},
                      EntryCase{"JustBelowHalfGoesLeft", 0.49999997f, 0.5f, 0.5f, -38, 2, 230, 2,
                                92, -36},
                      EntryCase{"N49IsSlow", 0.2f, 0.0f, 0.485f, -38, 2, 130, 1, 26, -37},
                      EntryCase{"N50IsMiddle", 0.2f, 0.0f, 0.495f, -38, 2, 130, 2, 52, -36},
                      EntryCase{"N79IsMiddle", 0.2f, 0.99999994f, 0.785f, -38, 2, 329, 2, 132, -36},
                      EntryCase{"N80IsFast", 0.2f, 0.99999994f, 0.795f, -38, 2, 329, 3, 197, -35}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST_F(Submarines, AWreckSinksNineStepsAndLeavesWithoutTouchingTheCount) {
  w.Subs[4] = SubRec{150, 200, true, 0, 1, 0, 1};
  w.SubCount = 3;
  std::vector<int16_t> ys;
  while (w.Subs[4].Active) {
    game.MoveSubs();
    if (w.Subs[4].Active) {
      ys.push_back(w.Subs[4].Y);
      EXPECT_EQ(w.Subs[4].X, 150);
    }
  }
  EXPECT_EQ(ys, (std::vector<int16_t>{203, 206, 209, 212, 215, 218, 221, 224}));
  EXPECT_EQ(w.SubCount, 3);
  const SubRec& s = w.Subs[4];
  EXPECT_EQ(s.X, 0);
  EXPECT_EQ(s.Y, 0);
  EXPECT_EQ(s.Dir, 0);
  EXPECT_EQ(s.SinkStep, 0);
}

TEST_F(Submarines, WithSlotsOneTo29HeldByWrecksSlot30IsReplaced) {
  for (const int16_t oldSinkStep : {0, 4}) {
    SCOPED_TRACE(oldSinkStep);
    for (int slot = 1; slot <= 29; ++slot) w.Subs[slot] = SubRec{100, 200, true, 0, 1, 0, 5};
    w.Subs[30] = SubRec{50, 150, true, 40, 2, 1, oldSinkStep};
    w.SubCount = 0;
    random.draws = {0.0f, 0.7f, 0.0f, 0.0f};
    game.SpawnSub();
    EXPECT_EQ(w.SubCount, 1);  // a cruising one in slot 30 vanishes uncounted
    const SubRec& s = w.Subs[30];
    EXPECT_EQ(s.X, 402);
    EXPECT_EQ(s.Y, 130);
    EXPECT_EQ(s.Speed, 1);
    EXPECT_EQ(s.SinkStep, oldSinkStep);
    game.MoveSubs();
    if (oldSinkStep == 0) {
      EXPECT_EQ(s.X, 401);
    } else {  // the new one sinks where it entered
      EXPECT_EQ(s.X, 402);
      EXPECT_EQ(s.Y, 133);
      EXPECT_EQ(s.SinkStep, oldSinkStep + 1);
    }
  }
}

TEST_F(Submarines, ANewSubmarineTakesTheLowestFreeSlot) {
  w.Subs[1].Active = true;
  w.Subs[3].Active = true;
  random.draws = {0.0f, 0.7f, 0.0f, 0.0f};
  game.SpawnSub();
  EXPECT_TRUE(w.Subs[2].Active);
  EXPECT_FALSE(w.Subs[4].Active);
}

}  // namespace
}  // namespace torvane
