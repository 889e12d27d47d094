// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/retry_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvane {
namespace {

TEST(RetryScheduleTest, PausesDoubleToTheLongestUntilThePatienceRunsOut) {
  int64_t now = 1'000'000;
  RetrySchedule schedule([&now] { return now; },
                         {.firstMs = 2'000, .longestMs = 30'000, .patienceMs = 120'000});
  std::vector<int64_t> pauses;
  while (const std::optional<int64_t> pause = schedule.NextPause()) {
    pauses.push_back(*pause);
    now += *pause + 500;  // the try itself takes a while
  }
  EXPECT_EQ(pauses, (std::vector<int64_t>{2'000, 4'000, 8'000, 16'000, 30'000, 30'000}));
  // 60 s and 3 s of tries spent: another 30 s would start after the 120 s.
  EXPECT_EQ(now - 1'000'000, 93'000);
  EXPECT_FALSE(schedule.NextPause());
}

TEST(RetryScheduleTest, AServersOwnWaitIsKeptAndAnAnswerStartsThePausesAgain) {
  int64_t now = 0;
  RetrySchedule schedule([&now] { return now; },
                         {.firstMs = 1'000, .longestMs = 8'000, .patienceMs = 60'000});
  EXPECT_EQ(schedule.NextPause(), 1'000);
  EXPECT_EQ(schedule.NextPause(), 2'000);
  // Retry-After 20 s: more than the schedule's pause.
  EXPECT_EQ(schedule.NextPause(20'000), 20'000);
  EXPECT_EQ(schedule.NextPause(), 8'000);
  schedule.Answered();
  EXPECT_EQ(schedule.NextPause(), 1'000);
  // The patience counts from the start, answers or not.
  now = 59'500;
  EXPECT_FALSE(schedule.NextPause());
  // A wait the server asks that outlasts the patience is not waited.
  now = 0;
  RetrySchedule fresh([&now] { return now; },
                      {.firstMs = 1'000, .longestMs = 8'000, .patienceMs = 60'000});
  EXPECT_FALSE(fresh.NextPause(3'600'000));
}

}  // namespace
}  // namespace torvane
