// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/installation.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <array>

#include "build_config.h"

namespace torvane {

// An empty dir is never installed. An absolute install dir must match exactly. A relative one,
// such as "libexec/torvane", matches "/usr/libexec/torvane" because it follows a slash, but does
// not match "/usr/xlibexec/torvane".
bool IsInstalledProgram(const QString& programDir) {
  if (programDir.isEmpty()) return false;
  const QString dir = QDir::cleanPath(programDir);
  const QString installed = QDir::cleanPath(QStringLiteral(TORVANE_INSTALLED_PROGRAM_DIR));
  if (QDir::isAbsolutePath(installed)) return dir == installed;
  return dir.endsWith(QLatin1Char('/') + installed);
}

QByteArray ProgramDirBytes() {
  std::array<char, 4096> link{};
  // readlink writes no terminating NUL. A length equal to the buffer size may be truncated, so
  // that case falls back to Qt.
  const ssize_t length = ::readlink("/proc/self/exe", link.data(), link.size());
  if (length > 0 && static_cast<size_t>(length) < link.size()) {
    const QByteArray program(link.data(), length);
    const qsizetype slash = program.lastIndexOf('/');
    if (slash > 0) return program.left(slash);
    // A program that lies directly in the root reports "/" rather than an empty dir.
    if (slash == 0) return QByteArrayLiteral("/");
  }
  return QFile::encodeName(QCoreApplication::applicationDirPath());
}

}  // namespace torvane
