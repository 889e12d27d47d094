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
// the game played rather than the time it waited. Frame 1 is at 0. The last frame shows
// as long as a frame, or a stand where the game waited on it with a box open (the game-over
// box, the new record's questions): a replay ends as the game did, on its last board.
class ReplayClock {
 public:
  static constexpr int32_t kLongestGapMs = 1000;

  explicit ReplayClock(const Tape& tape);

  // The tape's last frame.
  int32_t LastFrame() const { return static_cast<int32_t>(elapsedMs_.size()) - 1; }
  // When `frame` shows, from frame 1; frames outside the tape are held to its ends.
  int64_t ElapsedMs(int32_t frame) const;
  // When `frame` gives way to the next, or the replay ends after the last.
  int64_t EndOfMs(int32_t frame) const;
  // When the replay ends: its last frame has been shown.
  int64_t TotalMs() const { return totalMs_; }
  // The frame on screen at `ms`: the last one shown by then, at least frame 1.
  int32_t FrameAt(int64_t ms) const;

 private:
  // Frame N's time at N; frame 0, the start-up, at 0.
  std::vector<int64_t> elapsedMs_;
  int64_t totalMs_ = 0;
};

// `ms` as minutes and seconds, "mm:ss", the seconds rounded down.
QString MinutesSeconds(int64_t ms);

}  // namespace torvane
