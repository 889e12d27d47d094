// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

// Shows the replay at `path` in a window of its own: a copy of this program, speaking
// `language`, which takes no lock and leaves the leaderboard alone.
void StartReplayProcess(const QString& language, const QString& path);

}  // namespace torvane
