// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace torvane {
namespace {

std::vector<float> Draws(uint64_t start, int reseeds, int drawsPerSeed) {
  SequenceSeeds seeds(start);
  SeededRandom random(seeds);
  std::vector<float> draws;
  for (int i = 0; i < reseeds; ++i) {
    random.Reseed();
    for (int j = 0; j < drawsPerSeed; ++j) draws.push_back(random.Next());
  }
  return draws;
}

TEST(SeededRandom, DrawsStayInTheHalfOpenUnitInterval) {
  const std::vector<float> draws = Draws(7, 1, 200000);
  const auto [lo, hi] = std::minmax_element(draws.begin(), draws.end());
  EXPECT_GE(*lo, 0.0f);
  EXPECT_LT(*hi, 1.0f);
  EXPECT_LT(*lo, 0.001f);
  EXPECT_GT(*hi, 0.999f);
}

// That the same start deals the same game again, on any machine, the recorded games of
// tests/replays/ show as they play back.
TEST(SeededRandom, AnotherStartDealsAnotherGame) {
  EXPECT_NE(Draws(42, 50, 3), Draws(43, 50, 3));
  // Every reseed starts afresh: a sequence's seeds differ from one another.
  const std::vector<float> firsts = Draws(0, 50, 1);
  EXPECT_EQ(std::set<float>(firsts.begin(), firsts.end()).size(), firsts.size());
}

}  // namespace
}  // namespace torvane
