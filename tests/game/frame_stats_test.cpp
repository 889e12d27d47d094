// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include "game/frame_stats.h"

namespace torvane {
namespace {

// A step of a run: a frame released after `us` microseconds, or a hold (us < 0) that keeps
// the next interval out of the figures.
constexpr int64_t kHold = -1;

std::vector<int64_t> Repeat(int64_t us, int n) {
  return std::vector<int64_t>(n, us);
}

// Concatenates the parts in the order given, so a run can be built as a pace, then a burst, then
// another pace.
std::vector<int64_t> Join(std::initializer_list<std::vector<int64_t>> parts) {
  std::vector<int64_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Plays a run from a first release at a start time. A timed step advances the clock and releases a
// frame. A hold calls Held without moving the clock or releasing a frame. So the next timed step
// still spans the held stretch, and that interval is the one kept out of the figures.
FrameStats Play(const std::vector<int64_t>& steps) {
  FrameStats stats;
  int64_t now = 5'000'000;
  stats.FrameReleased(now);
  for (int64_t us : steps) {
    if (us == kHold) {
      stats.Held();
      continue;
    }
    now += us;
    stats.FrameReleased(now);
  }
  return stats;
}

// Expected figures for one run; median, p99 and max are in microseconds.
struct Case {
  const char* what;
  std::vector<int64_t> steps;
  uint64_t frames, intervals;
  int64_t median, p99, max;
};

// Each case starts a fresh run through Play, so frames are always one more than the timed steps.
// In the mixed case, fifty intervals of 29,000 and fifty of 30,000 give 29,000 as the lower middle
// and 30,000 at p99. In the bin case, 29,050 and 29,099 fall in the same 0.1 ms bin as 29,000 and
// report that edge, while 29,100 opens the next bin.
TEST(FrameStats, MedianP99AndMaxOfIntervalSequences) {
  const Case cases[] = {
      {"steady pace", Repeat(29'000, 100), 101, 100, 29'000, 29'000, 29'000},
      {"one slow frame in a hundred stays out of p99", Join({Repeat(29'000, 99), {200'000}}), 101,
       100, 29'000, 29'000, 200'000},
      {"two slow frames in a hundred reach p99", Join({Repeat(29'000, 98), Repeat(45'300, 2)}), 101,
       100, 29'000, 45'300, 45'300},
      {"even count: the lower middle is the median",
       {29'000, 30'000},
       3,
       2,
       29'000,
       30'000,
       30'000},
      {"bins of 0.1 ms report their lower edge",
       {29'050, 29'099, 29'100},
       4,
       3,
       29'000,
       29'100,
       29'100},
      {"intervals past the histogram report the longest", Join({Repeat(800'000, 3)}), 4, 3, 800'000,
       800'000, 800'000},
      {"mixed fast and slow", Join({Repeat(30'000, 50), Repeat(29'000, 50)}), 101, 100, 29'000,
       30'000, 30'000},
  };
  for (const Case& c : cases) {
    // Labels any failure below with the case description, since all cases share one test body.
    SCOPED_TRACE(c.what);
    const FrameStats s = Play(c.steps);
    EXPECT_EQ(s.Frames(), c.frames);
    EXPECT_EQ(s.Intervals(), c.intervals);
    EXPECT_EQ(s.PercentileUs(50), c.median);
    EXPECT_EQ(s.PercentileUs(99), c.p99);
    EXPECT_EQ(s.MaxUs(), c.max);
  }
}

// The run has 27 timed steps plus the first release, giving 28 frames. Two of the 27 intervals
// follow a hold, leaving 25. Two holds in a row still exclude only the one interval after them.
// The 4 s and 2 s gaps are the excluded ones, so the max is the 29,500 pace.
TEST(FrameStats, AnIntervalAcrossAHoldIsNotCounted) {
  // A pause of 4 s and a box of 2 s between frames of steady pace.
  const FrameStats s = Play(Join({Repeat(29'000, 10),
                                  {kHold, 4'000'000},
                                  Repeat(29'500, 10),
                                  {kHold, kHold},
                                  {2'000'000},
                                  Repeat(29'000, 5)}));
  EXPECT_EQ(s.Frames(), 28u);
  EXPECT_EQ(s.Intervals(), 25u);
  EXPECT_EQ(s.MaxUs(), 29'500);
}

TEST(FrameStats, NothingToReportBeforeTheSecondFrame) {
  FrameStats none;
  EXPECT_EQ(none.Summary(),
            "frame stats: 0 frames, interval median 0.0 ms, p99 0.0 ms, max 0.0 ms");
  // An empty script releases only the starting frame, so there is a frame but no interval to rank.
  const FrameStats one = Play({});
  EXPECT_EQ(one.Frames(), 1u);
  EXPECT_EQ(one.Intervals(), 0u);
  EXPECT_EQ(one.PercentileUs(99), 0);
}

// The median 29,140 sits in the 29.1 ms bin and prints as its lower edge. The max 41,760 prints as
// 41.8, so it is rounded rather than binned like the percentiles.
TEST(FrameStats, SummaryGivesMilliseconds) {
  const FrameStats s = Play(Join({Repeat(29'140, 99), {41'760}}));
  EXPECT_EQ(s.Summary(),
            "frame stats: 101 frames, interval median 29.1 ms, p99 29.1 ms, max 41.8 ms");
}

// The second release is 100,000 µs earlier. It still adds an interval, but that interval is
// counted as zero, so the max stays 0.
TEST(FrameStats, AClockThatStepsBackCountsAsNoTime) {
  FrameStats s;
  s.FrameReleased(1'000'000);
  s.FrameReleased(900'000);
  EXPECT_EQ(s.Intervals(), 1u);
  EXPECT_EQ(s.MaxUs(), 0);
}

}  // namespace
}  // namespace torvane
