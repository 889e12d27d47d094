// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

#include "tape/ticket_seeds.h"

namespace torvane {

// A ticket fetched ahead for the next game, and when the server stops taking it.
struct KeptTicket {
  Ticket ticket;
  QDateTime expires;
};

// What a player who joined an online leaderboard keeps: the server, the name shown there,
// the player's id and token (a secret: never printed or logged), and the next game's
// ticket. Kept in the per-user configuration folder, readable by the player alone.
struct OnlineSettings {
  QString server;  // "https://host[:port][/path]", no trailing slash
  QString name;
  QString playerId;
  QString token;
  std::optional<KeptTicket> ticket;
};

// $XDG_CONFIG_HOME/torvane/online.json, or ~/.config/torvane/online.json.
QString OnlineSettingsPath(const QProcessEnvironment& environment);

// None when the player never joined, or for a file that holds no settings.
std::optional<OnlineSettings> LoadOnlineSettings(const QString& path);
// Written whole or not at all: the folder made readable by the player alone (0700), the
// file too (0600).
bool SaveOnlineSettings(const QString& path, const OnlineSettings& settings);
// True when none are left.
bool RemoveOnlineSettings(const QString& path);

// The kept ticket, taken out of `settings`, when the server still takes it for a game that
// starts `now` and may last hours; none otherwise (an expired one is dropped all the same).
std::optional<Ticket> TakeTicket(OnlineSettings& settings, const QDateTime& now);

// A server's address as typed, made plain ("https://host[:port][/path]" without a
// trailing slash, or "http://" to this machine only); empty for anything else.
QString NormalizedServer(const QString& typed);

}  // namespace torvane
