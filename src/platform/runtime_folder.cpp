// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/runtime_folder.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>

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

}  // namespace

void KeepQtsRuntimeFolderOut(const QString& picture) {
  if (PrivateFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"))) return;
  const QString folder = QFileInfo(picture).absolutePath();
  if (PrivateFolder(folder)) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

}  // namespace torvane
