// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "game/seams.h"

class QTimer;

namespace torvane {

// The end of a run: no frame starts after it and the event loop returns. It changes
// nothing on the screen: the windows go with the process, as they stand, so that nothing
// hidden on the way out is shown again by a window watching another.
class ProcessEnd : public ProcessExit {
 public:
  // stopFrames: stops what runs the frames (a game's loop, a replay's player);
  // frameStartTimer: the timer whose first tick starts them.
  ProcessEnd(std::function<void()> stopFrames, QTimer& frameStartTimer)
      : stopFrames_(std::move(stopFrames)), frameStartTimer_(frameStartTimer) {}

  void EndProcess() override;

 private:
  std::function<void()> stopFrames_;
  QTimer& frameStartTimer_;
};

}  // namespace torvane
