#include "platform/replay_process.h"

#include <QCoreApplication>
#include <QProcess>

namespace torvane {

void StartReplayProcess(const QString& language, const QString& path) {
  QProcess::startDetached(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--language"), language, QStringLiteral("--replay"), path});
}

}  // namespace torvane
