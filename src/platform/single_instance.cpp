// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/single_instance.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>

#include "build_config.h"
#include "platform/platform_log.h"

namespace torvane {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
  // Staleness is judged only by whether the holder's process still lives.
  lock_.setStaleLockTime(0);
}

bool SingleInstance::Acquire() {
  const QString dir = QFileInfo(lock_.fileName()).absolutePath();
  // tryLock cannot make a file inside a missing folder. A mkpath that fails goes unchecked and
  // shows up below as "could not be made".
  QDir().mkpath(dir);
  // A timeout of 0 tries once and returns at once.
  if (lock_.tryLock(0)) return true;
  qCDebug(lcPlatform) << "no lock at" << lock_.fileName()
                      << (lock_.error() == QLockFile::LockFailedError ? "held by another copy"
                                                                      : "could not be made");
  return false;
}

// XDG_RUNTIME_DIR is used when it names a folder. Otherwise a per-user folder under the temp dir
// is used: uid 1000 gives <tmp>/<program>-1000/<program>.lock, so different users never share one
// lock.
QString SingleInstance::DefaultLockPath() {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
    dir = QDir::tempPath() + QStringLiteral("/" TORVANE_PROGRAM "-%1").arg(getuid());
  }
  return dir + QStringLiteral("/" TORVANE_PROGRAM ".lock");
}

}  // namespace torvane
