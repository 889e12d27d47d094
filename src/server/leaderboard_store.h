// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/database.h"

namespace torvane {

// What a question to the database found: `available` is false when the database could not
// answer (the request is then refused with 503, never taken as "no such thing").
template <typename T>
struct Found {
  bool available = false;
  std::optional<T> value;
};

struct PlayerRow {
  QByteArray id;
  QString name;
  QByteArray tokenHash;
};

struct TicketRow {
  QByteArray id;
  QByteArray playerId;
  uint64_t seed = 0;
  int64_t issuedMs = 0;
  int64_t expiresMs = 0;
  std::optional<int64_t> usedMs;
};

struct GameRow {
  QByteArray id;
  QByteArray playerId;
  QString playerName;
  QByteArray ticketId;
  QByteArray tapeSha;
  QByteArray submittedSha;
  int32_t rules = 0;
  int32_t score = 0;
  int32_t frames = 0;
  int64_t playMs = 0;
  int64_t submittedMs = 0;
};

struct BoardEntry {
  int64_t rank = 0;
  GameRow game;
};

// The boards: all time (period 0) and each week (its Monday 00:00 UTC in ms), per rules
// version, holding each player's best game; equal scores in the order they were reached.
inline constexpr int64_t kAllTime = 0;

// Every question the server asks of its database, in SQL both databases take. Safe on any
// thread (each has its own connection).
class LeaderboardStore {
 public:
  explicit LeaderboardStore(Database& db) : db_(db) {}

  bool CreatePlayer(const PlayerRow& player, int64_t nowMs);
  Found<PlayerRow> PlayerByTokenHash(const QByteArray& tokenHash);
  Found<PlayerRow> Player(const QByteArray& id);
  // False when the database could not do it; `found` says whether the player was there.
  bool Rename(const QByteArray& id, const QString& name, bool* found);
  // Removes the player, its tickets, games, board entries and tapes in one transaction.
  bool DeletePlayer(const QByteArray& id, bool* found);

  bool AddTicket(const TicketRow& ticket);
  Found<TicketRow> Ticket(const QByteArray& id);

  Found<GameRow> Game(const QByteArray& id);
  Found<GameRow> GameBySubmission(const QByteArray& submittedSha);
  Found<GameRow> GameByTicket(const QByteArray& ticketId);

  enum class Recorded { Yes, TicketUsed, Unavailable };
  // Records a verified game in one transaction: the ticket used (if nobody used it first),
  // the tape kept under its hash, the game, and its place on the all-time board and the
  // board of `weekMs`.
  Recorded RecordGame(const GameRow& game, const QByteArray& tape, int64_t weekMs);

  // The rank of a player's entry on a board (1 + the entries with a higher score).
  Found<int64_t> RankOf(int32_t rules, int64_t period, const QByteArray& playerId);
  // `limit` entries of a board from `offset`, ranked.
  Found<std::vector<BoardEntry>> Board(int32_t rules, int64_t period, int limit, int64_t offset);
  // The entries around a player's: up to `side` before and after it; empty when the player
  // has none on that board.
  Found<std::vector<BoardEntry>> Around(int32_t rules, int64_t period, const QByteArray& playerId,
                                        int side);

  enum class Media { Tape, Thumbnail, Video };
  // A game's tape, or the picture or video made of it; empty when not made yet.
  Found<QByteArray> MediaOf(const QByteArray& gameId, Media media);
  bool StoreMedia(const QByteArray& gameId, Media media, const QByteArray& bytes);

  bool Healthy();

 private:
  Database& db_;
};

}  // namespace torvane
