// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/replay_process.h"

#include <QCoreApplication>
#include <QProcess>

#include "platform/platform_log.h"

namespace torvane {

// The replay starts detached, so it outlives this process, which never waits for it. A start that
// fails reaches only the debug log.
void StartReplayProcess(const QString& language, const QString& path) {
  const QString program = QCoreApplication::applicationFilePath();
  if (!QProcess::startDetached(
          program, {QStringLiteral("--language"), language, QStringLiteral("--replay"), path}))
    qCDebug(lcPlatform) << "the replay's window did not start:" << program << "could not be run";
}

}  // namespace torvane
