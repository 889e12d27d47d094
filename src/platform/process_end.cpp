#include "platform/process_end.h"

#include <QCoreApplication>
#include <QTimer>

#include "game/frame_loop.h"

namespace torvane {

void ProcessEnd::EndProcess() {
  loop_.Stop();
  frameStartTimer_.stop();
  QCoreApplication::exit(0);
}

}  // namespace torvane
