// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_thumbnail.h"

#include <unistd.h>

#include <QFileInfo>
#include <cstdio>

#include "app/without_display.h"
#include "render/window_font.h"
#include "replay/replay_thumbnail.h"

namespace torvane {
namespace {

// Whether `path` is a folder Qt takes as its runtime folder: ours, and private to us.
bool PrivateFolder(const QString& path) {
  const QFileInfo folder(path);
  const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                 QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
  return !path.isEmpty() && folder.isDir() && folder.ownerId() == geteuid() &&
         folder.permissions() == own;
}

// Qt makes itself a runtime folder, /tmp/runtime-<user>, where the session names none it can
// use. A file manager's sandbox holds none (GNOME's hands on the session's, which is not
// there), and the one folder it lets a thumbnailer write is the picture's, seen as /tmp,
// which it removes afterwards and cannot with Qt's folder left in it. The picture's folder
// serves as the runtime folder where it is private as one must be.
void KeepQtsRuntimeFolderOut(const QString& picture) {
  if (PrivateFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"))) return;
  const QString folder = QFileInfo(picture).absolutePath();
  if (PrivateFolder(folder)) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

}  // namespace

int RunThumbnail(char** argv, const ThumbnailRequest& request) {
  KeepQtsRuntimeFolderOut(request.picture);
  return RunWithoutDisplay(argv, [&request] {
    return WriteReplayThumbnail(request.replay, request.picture, request.size, WindowFont(),
                                stderr);
  });
}

}  // namespace torvane
