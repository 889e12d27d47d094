// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/membership.h"

#include <QDateTime>

#include "game/texts.h"
#include "online/online_log.h"
#include "online/online_settings.h"

namespace torvane {
namespace {

// Builds a failed errand end with exit status 1. The terminal line always carries the server's
// reason in English. The notice shows the translated unreachable text when the status is 0,
// meaning no answer came back at all, and the server's reason otherwise.
ErrandEnd Failed(const char* notice, const ServerAnswer& answer, const QString& doing) {
  const bool unreachable = answer.status == 0;
  return {1, QStringLiteral("Could not %1: %2").arg(doing, answer.reason),
          texts::Tr(notice).arg(unreachable ? texts::Tr(texts::kUnreachable) : answer.reason)};
}

}  // namespace

void JoinOnline(LeaderboardClient& client, const QString& settingsPath, const QString& server,
                const QString& name, std::function<void(const ErrandEnd&)> done) {
  // A settings file that loads means a player joined already, so the server is not asked at all
  // and the settings stay as they are. A damaged file loads as none, so a join goes ahead and the
  // save below replaces it.
  if (const std::optional<OnlineSettings> joined = LoadOnlineSettings(settingsPath)) {
    return done({1,
                 QStringLiteral("Joined already, as %1 at %2: leave with --leave-online first.")
                     .arg(joined->name, joined->server),
                 texts::Tr(texts::kJoined).arg(joined->name)});
  }
  // `client` is captured by reference, so it must outlive both requests. The path, the server and
  // `done` are copied because JoinOnline returns before any answer comes.
  client.CreatePlayer(name, [&client, settingsPath, server, done](const ServerAnswer& made) {
    // A missing or non-string field reads as an empty string. That is why the checks below can
    // test for emptiness.
    const QString id = made.body.value(QStringLiteral("id")).toString();
    const QString token = made.body.value(QStringLiteral("token")).toString();
    const QString shown = made.body.value(QStringLiteral("name")).toString();
    if (!made.done()) return done(Failed(texts::kJoinFailed, made, QStringLiteral("join")));
    OnlineSettings settings{server, shown, id, token, std::nullopt};
    // The server's answer must carry a well-formed id, a non-empty token and a non-empty name, and
    // the settings must be written. Otherwise the join fails with a reason that names the settings
    // path.
    if (!IsTicketId(id) || token.isEmpty() || shown.isEmpty() ||
        !SaveOnlineSettings(settingsPath, settings)) {
      // The copy keeps the answer's status. Failed uses that status to choose between the
      // unreachable text and this reason.
      ServerAnswer odd = made;
      odd.reason = QStringLiteral("the player could not be kept in %1").arg(settingsPath);
      return done(Failed(texts::kJoinFailed, odd, QStringLiteral("join")));
    }
    // From here the join has succeeded. The ticket request below can only add to the settings, and
    // `done(joined)` runs whether or not a ticket arrives.
    const ErrandEnd joined{0, QStringLiteral("Joined %1 as %2.").arg(server, shown),
                           texts::Tr(texts::kJoined).arg(shown)};
    // The next game's ticket; without it that game is unranked and fetches one itself.
    client.NewTicket(token, [settingsPath, settings, joined, done](const ServerAnswer& t) {
      // A ticket is kept only when all three parts parse: a seed, a well-formed id, and an ISO
      // 8601 expiry with milliseconds.
      const std::optional<uint64_t> seed =
          ParseTicketSeed(t.body.value(QStringLiteral("seed")).toString());
      const QString ticketId = t.body.value(QStringLiteral("id")).toString();
      const QDateTime expires = QDateTime::fromString(
          t.body.value(QStringLiteral("expires")).toString(), Qt::ISODateWithMs);
      if (t.done() && seed && IsTicketId(ticketId) && expires.isValid()) {
        // This saves a copy of the settings just written, with the ticket added. The save's result
        // is ignored, so a failed write leaves the file as it was, without a ticket.
        OnlineSettings kept = settings;
        kept.ticket = KeptTicket{Ticket{ticketId, *seed}, expires};
        SaveOnlineSettings(settingsPath, kept);
      } else {
        qCInfo(lcOnline) << "joined without a ticket for the next game:" << t.reason;
      }
      done(joined);
    });
  });
}

void LeaveOnline(LeaderboardClient& client, const QString& settingsPath, const Outbox& outbox,
                 std::function<void(const ErrandEnd&)> done) {
  const std::optional<OnlineSettings> joined = LoadOnlineSettings(settingsPath);
  // With nothing joined, the result is exit status 1 and the refused-player notice, and the server
  // is never contacted.
  if (!joined)
    return done({1, QStringLiteral("Not joined to any online leaderboard."),
                 texts::Tr(texts::kLeaveFailed).arg(texts::Tr(texts::kRefusedPlayer))});
  // `outbox` is captured by reference, so the caller must keep it alive until `done` runs.
  client.DeletePlayer(
      joined->playerId, joined->token,
      [settingsPath, &outbox, server = joined->server, done](const ServerAnswer& answer) {
        // A player the server no longer knows is gone already.
        const bool gone = answer.done() || answer.status == 404 || answer.status == 401;
        // Only statuses 404 and 401 count as a player already gone. Any other failure, including
        // status 0, returns before anything local is touched.
        if (!gone) return done(Failed(texts::kLeaveFailed, answer, QStringLiteral("leave")));
        // The result is not checked. The settings go first, then the outbox entries.
        RemoveOnlineSettings(settingsPath);
        // Every listed entry is removed. Remove deletes only files that lie in the outbox's own
        // folder.
        for (const QString& entry : outbox.Entries()) outbox.Remove(entry);
        done({0, QStringLiteral("Left %1: the player and its games are deleted there.").arg(server),
              texts::Tr(texts::kLeft)});
      });
}

}  // namespace torvane
