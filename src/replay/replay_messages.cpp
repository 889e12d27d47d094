#include "replay/replay_messages.h"

#include "build_config.h"

namespace torvane {

void TellProblem(std::FILE* err, const QString& what) {
  std::fprintf(err, "%s: %s\n", TORVANE_PROGRAM, what.toLocal8Bit().constData());
  std::fflush(err);
}

void TellProblem(std::FILE* err, const QString& path, const QString& what) {
  TellProblem(err, QStringLiteral("%1: %2").arg(path, what));
}

QString DifferenceLine(const Divergence& divergence, const std::string& ahead) {
  QString line = QStringLiteral("frame %1 differs: %2")
                     .arg(divergence.frame)
                     .arg(QString::fromStdString(divergence.what));
  if (!ahead.empty()) line += QStringLiteral("; ") + QString::fromStdString(ahead);
  return line;
}

}  // namespace torvane
