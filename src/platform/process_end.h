#pragma once

#include "game/seams.h"

class QTimer;

namespace torvane {

class FrameLoop;

// The end of a run: no frame starts after it and the event loop returns. It changes
// nothing on the screen: the windows go with the process, as they stand, so that nothing
// hidden on the way out is shown again by a window watching another.
class ProcessEnd : public ProcessExit {
 public:
  // frameStartTimer: the timer whose first tick enters the frame loop.
  ProcessEnd(FrameLoop& loop, QTimer& frameStartTimer)
      : loop_(loop), frameStartTimer_(frameStartTimer) {}

  void EndProcess() override;

 private:
  FrameLoop& loop_;
  QTimer& frameStartTimer_;
};

}  // namespace torvane
