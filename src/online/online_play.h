// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "online/leaderboard_client.h"
#include "online/online_settings.h"
#include "tape/ticket_seeds.h"

namespace torvane {

// A game's part in the online leaderboard, for a player who joined (for any other it does
// nothing at all, and asks nothing of the network). Before the game the kept ticket is
// taken: the game is ranked and dealt from it. Once the game runs, the ticket is let go of
// in the settings and the next game's is fetched in the background; whatever the network
// does, the game never waits for it.
class OnlinePlay {
 public:
  // `ranked`: whether this game may take a ticket (one dealt from a chosen seed or not
  // recorded may not).
  OnlinePlay(QString settingsPath, bool ranked, const QDateTime& now);
  ~OnlinePlay();

  bool Joined() const { return settings_.has_value(); }
  // The ticket this game is dealt from, when it is ranked.
  const std::optional<Ticket>& GameTicket() const { return ticket_; }

  // Call once the game's window shows.
  void Start();

 private:
  void Fetched(const ServerAnswer& answer);

  QString path_;
  std::optional<OnlineSettings> settings_;
  std::optional<Ticket> ticket_;
  std::unique_ptr<LeaderboardClient> client_;
};

}  // namespace torvane
