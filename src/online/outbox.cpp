// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/outbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "online/online_log.h"
#include "store/replay_names.h"

namespace torvane {

// The outbox is a sibling of the replays folder: "/d/replays" gives "/d/outbox".
QString Outbox::BesideReplays(const QString& replaysDir) {
  if (replaysDir.isEmpty()) return {};
  return QFileInfo(replaysDir).absoluteDir().filePath(QString::fromLatin1(kFolderName));
}

QString Outbox::Put(const QString& path) const {
  if (dir_.isEmpty() || path.isEmpty()) return {};
  // An entry already in the outbox is returned under its absolute path and is not copied again.
  if (Holds(path)) return QFileInfo(path).absoluteFilePath();
  if (!QDir().mkpath(dir_)) {
    qCInfo(lcOnline) << "no outbox at" << dir_;
    return {};
  }
  const QDir dir(dir_);
  const QString suffix = QString::fromLatin1(kReplaySuffix);
  QString base = QFileInfo(path).fileName();
  if (base.endsWith(suffix)) base.chop(suffix.size());
  // The names tried are the base with the suffix, then base-2, base-3 and so on up to base-999
  // with the suffix. When all 999 are taken, the result is empty.
  for (int n = 1; n < 1000; ++n) {
    const QString name =
        n == 1 ? base + suffix : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(suffix);
    const QString entry = dir.filePath(name);
    // A dangling symlink is not reported by exists() but is by isSymLink(), so it is skipped
    // rather than copied through.
    if (QFileInfo(entry).exists() || QFileInfo(entry).isSymLink()) continue;
    // A failed copy stops at once rather than trying the next name.
    if (QFile::copy(path, entry)) return entry;
    qCInfo(lcOnline) << "the game was not put in the outbox:" << entry;
    return {};
  }
  return {};
}

bool Outbox::Holds(const QString& path) const {
  const QFileInfo file(path);
  // Canonical paths are compared, so a path reached through a symlink or ".." still matches.
  return !dir_.isEmpty() && file.isFile() &&
         file.absoluteDir().canonicalPath() == QDir(dir_).canonicalPath();
}

QStringList Outbox::Entries() const {
  if (dir_.isEmpty()) return {};
  const QDir dir(dir_);
  QStringList entries;
  // The replays' names start with their date: by name is oldest first.
  for (const QString& name :
       dir.entryList({QStringLiteral("*") + QString::fromLatin1(kReplaySuffix)},
                     QDir::Files | QDir::NoSymLinks, QDir::Name))
    entries << dir.filePath(name);
  return entries;
}

void Outbox::Remove(const QString& entry) const {
  if (Holds(entry)) QFile::remove(entry);
}

// The lock file sits beside the entry. tryLock(0) does not wait, and the lock is held until the
// returned pointer is destroyed.
std::unique_ptr<QLockFile> Outbox::Claim(const QString& entry) {
  auto lock = std::make_unique<QLockFile>(entry + QStringLiteral(".lock"));
  // A lock whose process is gone is taken over at once, however young.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

}  // namespace torvane
