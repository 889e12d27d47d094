// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

#include "online/leaderboard_client.h"
#include "online/outbox.h"

namespace torvane {

// How an errand of the online leaderboard ended: a line for the terminal (English) and one
// for the desktop's notification (the player's language).
struct ErrandEnd {
  int exitStatus = 0;
  QString terminal;
  QString notice;
};

// The longest name the server shows.
inline constexpr int kLongestOnlineName = 32;

// Joins the server `server` (a NormalizedServer()) as `name`: the player made there and its
// first ticket are kept in the settings at `settingsPath`. A player who joined already is
// told so and stays as it is.
void JoinOnline(LeaderboardClient& client, const QString& settingsPath, const QString& server,
                const QString& name, std::function<void(const ErrandEnd&)> done);

// Leaves the server joined: the server deletes the player, then the settings and the
// outbox's games go. A server out of reach leaves everything as it is.
void LeaveOnline(LeaderboardClient& client, const QString& settingsPath, const Outbox& outbox,
                 std::function<void(const ErrandEnd&)> done);

}  // namespace torvane
