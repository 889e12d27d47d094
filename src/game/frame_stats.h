// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torvane {

// Frame pacing as the player feels it: the intervals between released frames, gathered in
// a fixed histogram of 0.1 ms bins, so that a frame costs one increment and no storage
// however long the game runs. An interval across a hold (a pause, a modal box, an open
// menu) measures the player, not the game, and is not counted.
class FrameStats {
 public:
  static constexpr int64_t kBinUs = 100;
  static constexpr int kBins = 5000;  // 0 to 500 ms; longer intervals share the last bin

  // A frame was released at `nowUs` on a monotonic microsecond clock.
  void FrameReleased(int64_t nowUs);
  // The game is standing still: the interval now running is not counted.
  void Held() { held_ = true; }

  uint64_t Frames() const { return frames_; }
  uint64_t Intervals() const { return intervals_; }
  // The smallest interval that `percent` of the counted ones do not exceed (nearest rank),
  // to the 0.1 ms below; 0 before any interval is counted.
  int64_t PercentileUs(int percent) const;
  int64_t MaxUs() const { return maxUs_; }

  // "frame stats: 1200 frames, interval median 29.1 ms, p99 30.4 ms, max 41.7 ms"
  std::string Summary() const;

 private:
  void Record(int64_t intervalUs);

  std::array<uint32_t, kBins> bins_{};
  uint64_t frames_ = 0;
  uint64_t intervals_ = 0;
  int64_t maxUs_ = 0;
  int64_t lastUs_ = 0;
  bool held_ = true;  // the first frame has no interval
};

}  // namespace torvane
