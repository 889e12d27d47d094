// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace torvane {

// How long a sender waits before trying again a server it could not reach: pauses that
// double from the first to the longest, for a bounded time from the sender's start; what
// is left then waits for the game's next start. A server that names its own wait
// (Retry-After) gets at least that.
class RetrySchedule {
 public:
  struct Pauses {
    int64_t firstMs = 2'000;
    int64_t longestMs = 120'000;
    int64_t patienceMs = 15 * 60'000;
  };

  // `nowMs` is a steady clock in milliseconds.
  explicit RetrySchedule(std::function<int64_t()> nowMs) : RetrySchedule(std::move(nowMs), {}) {}
  RetrySchedule(std::function<int64_t()> nowMs, Pauses pauses);

  // After a failed try: the pause before the next, or none when the next would start
  // after the patience runs out.
  std::optional<int64_t> NextPause(int64_t askedMs = 0);
  // After an answer: the next game's pauses start from the first again; the patience
  // does not.
  void Answered() { failures_ = 0; }

 private:
  std::function<int64_t()> nowMs_;
  Pauses pauses_;
  int64_t startMs_;
  int failures_ = 0;
};

}  // namespace torvane
