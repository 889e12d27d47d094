// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/online_process.h"

#include <QCoreApplication>
#include <QProcess>

#include "platform/platform_log.h"

namespace torvane {

// The program starts its own executable detached, with --language first and the caller's arguments
// after it. A start that fails is logged at debug level only, and the caller learns nothing.
void StartOnlineProcess(const QString& language, const QStringList& arguments) {
  const QString program = QCoreApplication::applicationFilePath();
  if (!QProcess::startDetached(program,
                               QStringList{QStringLiteral("--language"), language} + arguments))
    qCDebug(lcPlatform) << "the online leaderboard's process did not start:" << program;
}

}  // namespace torvane
