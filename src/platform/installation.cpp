// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/installation.h"

#include <QDir>

#include "build_config.h"

namespace torvane {

bool IsInstalledProgram(const QString& programDir) {
  if (programDir.isEmpty()) return false;
  const QString dir = QDir::cleanPath(programDir);
  const QString installed = QDir::cleanPath(QStringLiteral(TORVANE_INSTALLED_PROGRAM_DIR));
  if (QDir::isAbsolutePath(installed)) return dir == installed;
  return dir.endsWith(QLatin1Char('/') + installed);
}

}  // namespace torvane
