// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_clock.h"

#include <gtest/gtest.h>

#include <vector>

// The replay's clock: each frame lasts its recorded gap, a stand counts as one second.

namespace torvane {
namespace {

// A tape of `frames` frames whose gaps change at the frames given.
Tape TapeWithGaps(int32_t frames, std::vector<std::pair<int32_t, int32_t>> gaps) {
  Tape tape;
  tape.end.frame = frames;
  tape.events.push_back({.frame = 1, .kind = TapeKind::FrameTick, .value = 5000});
  for (auto [frame, gap] : gaps) {
    tape.events.push_back({.frame = frame, .kind = TapeKind::Seed, .value = 1});
    tape.events.push_back({.frame = frame, .kind = TapeKind::FrameGap, .value = gap});
  }
  return tape;
}

TEST(ReplayClockTest, FramesLastTheirGapsAndAStandOneSecond) {
  // Frames 2-4 29 ms apart, a pause of 7 s before frame 5, 30 ms from frame 6 on.
  const ReplayClock clock(TapeWithGaps(8, {{2, 29}, {5, 7000}, {6, 30}}));
  struct Case {
    int32_t frame;
    int64_t ms;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 29}, Case{4, 87}, Case{5, 1087},
                       Case{6, 1117}, Case{8, 1177}, Case{9, 1177}, Case{-3, 0}}) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(clock.ElapsedMs(c.frame), c.ms);
  }
  EXPECT_EQ(clock.LastFrame(), 8);
  // The last frame shows as long as a frame.
  EXPECT_EQ(clock.TotalMs(), 1207);
  EXPECT_EQ(clock.EndOfMs(4), 1087);
  EXPECT_EQ(clock.EndOfMs(8), 1207);
}

TEST(ReplayClockTest, TheFrameAtATimeIsTheLastShownByThen) {
  const ReplayClock clock(TapeWithGaps(8, {{2, 29}, {5, 7000}, {6, 30}}));
  struct Case {
    int64_t ms;
    int32_t frame;
  };
  for (const Case c : {Case{-100, 1}, Case{0, 1}, Case{28, 1}, Case{29, 2}, Case{1086, 4},
                       Case{1087, 5}, Case{1176, 7}, Case{1177, 8}, Case{99999, 8}}) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(clock.FrameAt(c.ms), c.frame);
  }
}

// A game that waited on its last board with a box open (the game-over box, a new record's
// questions) stood there: the replay ends a stand after its last frame.
TEST(ReplayClockTest, ABoxOnTheLastFrameIsAStand) {
  for (const TapeKind kind : {TapeKind::Information, TapeKind::YesNo, TapeKind::Text}) {
    Tape tape = TapeWithGaps(8, {{2, 29}, {6, 30}});
    tape.events.push_back({.frame = 7, .kind = TapeKind::Command, .value = 1});
    tape.events.push_back({.frame = 8, .kind = kind});
    const ReplayClock clock(tape);
    EXPECT_EQ(clock.TotalMs(), clock.ElapsedMs(8) + ReplayClock::kLongestGapMs);
    EXPECT_EQ(clock.EndOfMs(8), clock.TotalMs());
    EXPECT_EQ(clock.FrameAt(clock.TotalMs()), 8);
  }
  // A box before the last frame is a stand of its own, not the end's.
  Tape earlier = TapeWithGaps(8, {{2, 29}, {6, 30}});
  earlier.events.push_back({.frame = 7, .kind = TapeKind::Information});
  const ReplayClock clock(earlier);
  EXPECT_EQ(clock.TotalMs(), clock.ElapsedMs(8) + 30);
}

TEST(ReplayClockTest, ATapeWithNoFramesHasNoLength) {
  const ReplayClock clock(Tape{});
  EXPECT_EQ(clock.TotalMs(), 0);
  EXPECT_EQ(clock.FrameAt(500), 1);
}

TEST(ReplayClockTest, MinutesAndSeconds) {
  struct Case {
    int64_t ms;
    const char* text;
  };
  for (const Case c : {Case{0, "00:00"}, Case{999, "00:00"}, Case{61'500, "01:01"},
                       Case{600'000, "10:00"}, Case{6'000'000, "100:00"}, Case{-5, "00:00"}}) {
    EXPECT_EQ(MinutesSeconds(c.ms).toStdString(), c.text);
  }
}

}  // namespace
}  // namespace torvane
