// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/dropped_replays.h"

#include "platform/replay_process.h"
#include "store/replay_names.h"
#include "ui/main_window.h"

namespace torvane {

// Only files with the replay suffix are accepted, and each dropped path starts a separate replay
// process; `language` is captured by value because the connection outlives this call.
void OpenDroppedReplays(MainWindow& window, const QString& language) {
  window.AcceptDroppedFiles(QString::fromLatin1(kReplaySuffix));
  QObject::connect(&window, &MainWindow::fileDropped, &window,
                   [language](const QString& path) { StartReplayProcess(language, path); });
}

}  // namespace torvane
