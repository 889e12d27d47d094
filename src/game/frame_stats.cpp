// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace torvane {

// Every release counts as a frame, but an interval is recorded only if no hold came since the
// previous release. Clearing held_ afterwards means one hold drops exactly one interval, and the
// first release only sets lastUs_.
void FrameStats::FrameReleased(int64_t nowUs) {
  ++frames_;
  if (!held_) Record(nowUs - lastUs_);
  held_ = false;
  lastUs_ = nowUs;
}

void FrameStats::Record(int64_t intervalUs) {
  // A negative interval counts in bin 0. Longer intervals are capped at the last bin: 29,150 us
  // goes to bin 291, and 600,000 us would be bin 6000, so it goes to bin 4999.
  intervalUs = std::max<int64_t>(intervalUs, 0);
  ++bins_[static_cast<size_t>(std::min<int64_t>(intervalUs / kBinUs, kBins - 1))];
  ++intervals_;
  maxUs_ = std::max(maxUs_, intervalUs);
}

int64_t FrameStats::PercentileUs(int percent) const {
  if (intervals_ == 0) return 0;
  // Nearest rank, rounded up: with 200 intervals, p99 gives (19800 + 99) / 100 = 198. The floor of
  // 1 makes percent 0 return the first non-empty bin.
  const uint64_t rank = std::max<uint64_t>(1, (intervals_ * percent + 99) / 100);
  uint64_t seen = 0;
  // The shared last bin is skipped, and a hit returns the bin's lower edge.
  for (int bin = 0; bin < kBins - 1; ++bin) {
    seen += bins_[static_cast<size_t>(bin)];
    if (seen >= rank) return bin * kBinUs;
  }
  return maxUs_;  // beyond the histogram only the longest interval is known
}

std::string FrameStats::Summary() const {
  const auto ms = [](int64_t us) { return static_cast<double>(us) / 1000.0; };
  char line[160];
  std::snprintf(line, sizeof line,
                "frame stats: %llu frames, interval median %.1f ms, p99 %.1f ms, max %.1f ms",
                static_cast<unsigned long long>(frames_), ms(PercentileUs(50)),
                ms(PercentileUs(99)), ms(maxUs_));
  return line;
}

}  // namespace torvane
