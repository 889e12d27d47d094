#include "app/run_verify.h"

#include <QGuiApplication>
#include <cstdio>

#include "render/window_font.h"
#include "replay/replay_messages.h"
#include "replay/verify_replay.h"

namespace torvane {

int RunVerify(char** argv, const QString& path) {
  // Qt's offscreen window system, chosen before the application exists.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The check's answer is its one line; what Qt has to say about the session is not.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) TellProblem(stderr, message);
  });
  // Qt sees the program's name only: a -platform on the command line must not bring back a
  // display.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  return VerifyReplay(path, WindowFont(), stdout, stderr);
}

}  // namespace torvane
