// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/retry_schedule.h"

#include <algorithm>

namespace torvane {

RetrySchedule::RetrySchedule(std::function<int64_t()> nowMs, Pauses pauses)
    : nowMs_(std::move(nowMs)), pauses_(pauses), startMs_(nowMs_()) {}

// With the default pauses, failures 0 to 5 give pauses of 2, 4, 8, 16, 32 and 64 seconds, and
// every later failure gives 120 seconds. A larger `askedMs` raises the pause. A pause that would
// end more than 15 minutes after construction gives none, and the failure count does not grow.
std::optional<int64_t> RetrySchedule::NextPause(int64_t askedMs) {
  int64_t pause = pauses_.firstMs;
  for (int i = 0; i < failures_ && pause < pauses_.longestMs; ++i) pause *= 2;
  pause = std::max(std::min(pause, pauses_.longestMs), askedMs);
  if (nowMs_() + pause - startMs_ > pauses_.patienceMs) return std::nullopt;
  ++failures_;
  return pause;
}

}  // namespace torvane
