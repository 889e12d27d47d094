// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

namespace torvane {

// Asks before leaving the online leaderboard, which deletes every game of the player on
// the server; `leave` runs only on yes. Returns at once: the box answers later.
void AskToLeaveOnline(QWidget* parent, std::function<void()> leave);

}  // namespace torvane
