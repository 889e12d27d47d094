// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <optional>

#include "support/fakes.h"

namespace torvane {
namespace {

// An aircraft or a submarine let go at its entry edge, moved frame by frame until it has
// left the board: how many frames that takes, where it was last seen, and that it is
// counted no longer.
struct CrossingCase {
  const char* name;
  bool aircraft;
  int16_t speed, dir, entryX;
  int frames;
  std::optional<int16_t> lastX;
};

class Crossing : public ::testing::TestWithParam<CrossingCase>, public testing::GameFixture {};

TEST_P(Crossing, TakesItsFramesAndIsCountedNoLonger) {
  const CrossingCase c = GetParam();
  int16_t* count = nullptr;
  const int16_t* x = nullptr;
  const bool* active = nullptr;
  if (c.aircraft) {
    w.Planes[3] = PlaneRec{c.entryX, 20, true, c.dir, c.speed, 0, false};
    count = &w.PlaneCount;
    x = &w.Planes[3].X;
    active = &w.Planes[3].Active;
  } else {
    w.Subs[7] = SubRec{c.entryX, 200, true, 10, c.dir, c.speed, 0};
    count = &w.SubCount;
    x = &w.Subs[7].X;
    active = &w.Subs[7].Active;
  }
  *count = 1;
  int frames = 0;
  int16_t lastX = 0;
  while (*active) {
    lastX = *x;
    if (c.aircraft)
      game.MovePlanes();
    else
      game.MoveSubs();
    ++frames;
  }
  EXPECT_EQ(frames, c.frames);
  if (c.lastX) {
    EXPECT_EQ(lastX, *c.lastX);
  }
  EXPECT_EQ(*count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Crossing,
    ::testing::Values(CrossingCase{"AircraftLeftward", true, 4, 1, 402, 109, -30},
                      CrossingCase{"AircraftRightward", true, 4, 2, -31, 109, 401},
                      CrossingCase{"SlowSubmarineLeftward", false, 1, 1, 402, 441, -38},
                      CrossingCase{"SlowSubmarineRightward", false, 1, 2, -38, 441, 402},
                      CrossingCase{"MiddleSubmarineLeftward", false, 2, 1, 402, 221, {}},
                      CrossingCase{"MiddleSubmarineRightward", false, 2, 2, -38, 221, {}},
                      CrossingCase{"FastSubmarineLeftward", false, 3, 1, 402, 147, {}},
                      CrossingCase{"FastSubmarineRightward", false, 3, 2, -38, 147, {}}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace torvane
