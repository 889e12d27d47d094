#include "platform/process_end.h"

#include <QCoreApplication>
#include <QTimer>

namespace torvane {

void ProcessEnd::EndProcess() {
  stopFrames_();
  frameStartTimer_.stop();
  QCoreApplication::exit(0);
}

}  // namespace torvane
