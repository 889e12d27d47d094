// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

namespace torvane {

// Which leaderboard file a game chose, why a recording was dropped and what the replays
// folder's pruning removed. Off unless turned on, e.g. QT_LOGGING_RULES="torvane.store=true".
Q_DECLARE_LOGGING_CATEGORY(lcStore)

}  // namespace torvane
