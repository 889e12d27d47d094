// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_clock.h"

#include <algorithm>

namespace torvane {

namespace {

// Whether the game waited on its last frame with a box open.
bool BoxOnLastFrame(const Tape& tape) {
  // A box kind on the end frame means the game stood on its last board waiting for an answer.
  return std::any_of(tape.events.begin(), tape.events.end(), [&tape](const TapeEvent& e) {
    return e.frame == tape.end.frame && (e.kind == TapeKind::Information ||
                                         e.kind == TapeKind::YesNo || e.kind == TapeKind::Text);
  });
}

}  // namespace

ReplayClock::ReplayClock(const Tape& tape) {
  // A negative end frame counts as 0, leaving one entry: LastFrame 0 and a total of 0.
  const int32_t frames = std::max(tape.end.frame, 0);
  elapsedMs_.assign(static_cast<size_t>(frames) + 1, 0);
  int32_t gap = 0;
  auto event = tape.events.begin();
  // Frames 0 and 1 both stay at 0, since frame 1 is the timeline's start. The walk needs events in
  // frame order. Example: a 16 ms gap at frame 2 and 5000 at frame 3 put frame 2 at 16 and frame 3
  // at 1016, the second gap capped.
  for (int32_t frame = 2; frame <= frames; ++frame) {
    // A frame's gap comes with it and holds until the next one.
    for (; event != tape.events.end() && event->frame <= frame; ++event)
      if (event->kind == TapeKind::FrameGap) gap = event->value;
    const auto at = static_cast<size_t>(frame);
    // Negative gaps count as 0; long ones count as a second.
    elapsedMs_[at] = elapsedMs_[at - 1] + std::clamp(gap, 0, kLongestGapMs);
  }
  // The last frame lasts as long as the last gap in force, or a full second when a box was open on
  // it.
  const int32_t lastShows =
      BoxOnLastFrame(tape) ? kLongestGapMs : std::clamp(gap, 0, kLongestGapMs);
  totalMs_ = elapsedMs_.back() + (frames > 0 ? lastShows : 0);
}

int64_t ReplayClock::EndOfMs(int32_t frame) const {
  // At or past the last frame the end is the replay's total; before it, the next frame's start.
  return frame >= LastFrame() ? totalMs_ : ElapsedMs(frame + 1);
}

int64_t ReplayClock::ElapsedMs(int32_t frame) const {
  return elapsedMs_[static_cast<size_t>(std::clamp(frame, 0, LastFrame()))];
}

int32_t ReplayClock::FrameAt(int64_t ms) const {
  // Searching from index 1 skips frame 0, which shares time 0 with frame 1. Example: times
  // [0,0,16,1016] and ms 500 give frame 2. A negative ms lands on frame 0 and is raised to 1.
  const auto after = std::upper_bound(elapsedMs_.begin() + 1, elapsedMs_.end(), ms);
  return std::max(1, static_cast<int32_t>(after - elapsedMs_.begin()) - 1);
}

QString MinutesSeconds(int64_t ms) {
  // A negative ms shows as 00:00. Minutes are not wrapped into hours, so 75 minutes shows as
  // 75:00.
  const int64_t seconds = std::max<int64_t>(ms, 0) / 1000;
  return QStringLiteral("%1:%2")
      .arg(seconds / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace torvane
