// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "tape/tape.h"

namespace torvane {

// A replay's own clock: each frame lasts the gap it was recorded with, except that a stand
// (a pause, a box or a menu left open) counts as one second, so that the timeline shows
// the game played rather than the time it waited. Frame 1 is at 0.
class ReplayClock {
 public:
  static constexpr int32_t kLongestGapMs = 1000;

  explicit ReplayClock(const Tape& tape);

  // The tape's last frame.
  int32_t LastFrame() const { return static_cast<int32_t>(elapsedMs_.size()) - 1; }
  // When `frame` shows, from frame 1; frames outside the tape are held to its ends.
  int64_t ElapsedMs(int32_t frame) const;
  int64_t TotalMs() const { return elapsedMs_.back(); }
  // The frame on screen at `ms`: the last one shown by then, at least frame 1.
  int32_t FrameAt(int64_t ms) const;

 private:
  // Frame N's time at N; frame 0, the start-up, at 0.
  std::vector<int64_t> elapsedMs_;
};

// `ms` as minutes and seconds, "mm:ss", the seconds rounded down.
QString MinutesSeconds(int64_t ms);

}  // namespace torvane
