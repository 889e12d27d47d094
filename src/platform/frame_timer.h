// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/frame_stats.h"
#include "game/seams.h"

namespace torvane {

// Times the frame loop's frames on the monotonic clock, to the microsecond.
class FrameTimer : public FrameObserver {
 public:
  explicit FrameTimer(FrameStats& stats) : stats_(stats) {}
  void FrameReleased() override;
  void Held() override { stats_.Held(); }

 private:
  FrameStats& stats_;
};

}  // namespace torvane
