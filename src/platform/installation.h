// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace torvane {

// True when `programDir` is where an installation puts the program
// (<prefix>/libexec/torvane, whatever the prefix). The package owns that directory: a
// game that lies there keeps what it writes with the player, root included.
bool IsInstalledProgram(const QString& programDir);

// The program's own directory as the file system names it, whatever its bytes: Qt's own
// answer turns a name that is no UTF-8 into another, which does not exist.
QByteArray ProgramDirBytes();

}  // namespace torvane
