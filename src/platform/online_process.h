// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace torvane {

// Runs a copy of this program, speaking `language`, with `arguments` (--submit FILE,
// --join-online URL NAME, --leave-online) on its own: it outlives the game and the game
// never waits for it.
void StartOnlineProcess(const QString& language, const QStringList& arguments);

}  // namespace torvane
