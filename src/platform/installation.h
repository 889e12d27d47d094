// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

// True when `programDir` is where an installation puts the program
// (<prefix>/libexec/torvane, whatever the prefix). The package owns that directory: a
// game that lies there keeps what it writes with the player, root included.
bool IsInstalledProgram(const QString& programDir);

}  // namespace torvane
