// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/without_display.h"

#include <QGuiApplication>
#include <cstdio>

#include "replay/replay_messages.h"

namespace torvane {

int RunWithoutDisplay(char** argv, const std::function<int()>& work) {
  // Qt's offscreen window system, chosen before the application exists.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The run's answer is its own; what Qt has to say about the session is not.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) TellProblem(stderr, message);
  });
  // Qt sees the program's name only: a -platform on the command line must not bring back a
  // display.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  return work();
}

}  // namespace torvane
