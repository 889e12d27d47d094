// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/online_play.h"

#include "online/online_log.h"

namespace torvane {

OnlinePlay::OnlinePlay(QString settingsPath, bool ranked, const QDateTime& now)
    : path_(std::move(settingsPath)), settings_(LoadOnlineSettings(path_)) {
  if (settings_ && ranked) ticket_ = TakeTicket(*settings_, now);
  if (settings_)
    qCInfo(lcOnline) << (ticket_ ? "this game is ranked on" : "this game is unranked; joined to")
                     << settings_->server;
}

OnlinePlay::~OnlinePlay() = default;

void OnlinePlay::Start() {
  if (!settings_) return;
  // A ticket is used once: the settings keep it no more, whatever becomes of this game.
  if (ticket_) SaveOnlineSettings(path_, *settings_);
  if (settings_->ticket) return;  // this game took none: the one kept waits for the next
  client_ = std::make_unique<LeaderboardClient>(settings_->server);
  client_->NewTicket(settings_->token, [this](const ServerAnswer& a) { Fetched(a); });
}

void OnlinePlay::Fetched(const ServerAnswer& answer) {
  if (!answer.done()) {
    qCInfo(lcOnline) << "no ticket for the next game, which will be unranked:" << answer.reason;
    return;
  }
  const QString id = answer.body.value(QStringLiteral("id")).toString();
  const std::optional<uint64_t> seed =
      ParseTicketSeed(answer.body.value(QStringLiteral("seed")).toString());
  const QDateTime expires = QDateTime::fromString(
      answer.body.value(QStringLiteral("expires")).toString(), Qt::ISODateWithMs);
  if (!IsTicketId(id) || !seed || !expires.isValid()) {
    qCInfo(lcOnline) << "the server's ticket is no ticket; the next game is unranked";
    return;
  }
  // The settings as they are now: the player may have left meanwhile.
  std::optional<OnlineSettings> now = LoadOnlineSettings(path_);
  if (!now || now->playerId != settings_->playerId) return;
  now->ticket = KeptTicket{Ticket{id, *seed}, expires};
  if (SaveOnlineSettings(path_, *now)) qCDebug(lcOnline) << "the next game's ticket is kept";
}

}  // namespace torvane
