// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/leaderboard_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "tape/ticket_seeds.h"

namespace torvane {

namespace {

// Ids and hashes are text in the database: bound as such, never as bytes.
QVariant Text(const QByteArray& ascii) {
  // Latin-1 turns each byte into one character, so the ASCII ids and hashes bind as text and match
  // the text columns they are compared with.
  return QString::fromLatin1(ascii);
}

// The order here is the order ReadGame reads by offset, so the two must change together; every
// query that uses it must alias games as g and players as p.
const QString kGameColumns = QStringLiteral(
    "g.id, g.player_id, p.name, g.ticket_id, g.tape_sha256, g.submitted_sha256, g.rules, "
    "g.score, g.frames, g.play_ms, g.submitted_ms");

// Reads the eleven columns of kGameColumns starting at column `at`; every shown caller passes the
// default 0 because the game columns come first in its SELECT.
GameRow ReadGame(const Statement& q, int at = 0) {
  GameRow g;
  g.id = q.value(at + 0).toByteArray();
  g.playerId = q.value(at + 1).toByteArray();
  g.playerName = q.value(at + 2).toString();
  g.ticketId = q.value(at + 3).toByteArray();
  g.tapeSha = q.value(at + 4).toByteArray();
  g.submittedSha = q.value(at + 5).toByteArray();
  g.rules = q.value(at + 6).toInt();
  g.score = q.value(at + 7).toInt();
  g.frames = q.value(at + 8).toInt();
  g.playMs = q.value(at + 9).toLongLong();
  g.submittedMs = q.value(at + 10).toLongLong();
  return g;
}

// Whether a statement failed on a UNIQUE constraint: SQLite's (extended) codes and
// PostgreSQL's SQLSTATE.
bool IsUniqueViolation(const QSqlError& error) {
  // Any other code, or none from the driver, counts as not unique, and RecordGame then reports the
  // failure as Unavailable rather than TicketUsed.
  const QString code = error.nativeErrorCode();
  return code == QLatin1String("19") || code == QLatin1String("2067") ||
         code == QLatin1String("1555") || code == QLatin1String("23505");
}

// A transaction that is rolled back unless committed.
class Transaction {
 public:
  // The begin statement comes from the database wrapper; when it fails, open_ stays false, so the
  // destructor sends no ROLLBACK for a transaction that never began.
  Transaction(QSqlDatabase& db, const char* begin) : db_(db), query_(db) {
    open_ = query_.exec(QString::fromLatin1(begin));
    if (!open_) NoteFailure(db_);
  }
  // Every early return in DeletePlayer and RecordGame passes through here, so a step that fails
  // after the begin undoes all of the earlier steps.
  ~Transaction() {
    if (open_) query_.exec(QStringLiteral("ROLLBACK"));
  }
  bool Open() const { return open_; }
  // open_ stays true when COMMIT fails, so the destructor still tries a ROLLBACK; a successful
  // commit clears it, so nothing is rolled back afterwards.
  bool Commit() {
    const bool done = query_.exec(QStringLiteral("COMMIT"));
    if (!done) NoteFailure(db_);
    open_ = !done;
    return done;
  }

 private:
  QSqlDatabase db_;
  QSqlQuery query_;
  bool open_ = false;
};

// The name is spliced into the SQL text rather than bound, so only these three fixed names can
// reach MediaOf and StoreMedia.
QString ColumnOf(LeaderboardStore::Media media) {
  switch (media) {
    case LeaderboardStore::Media::Tape:
      return QStringLiteral("bytes");
    case LeaderboardStore::Media::Thumbnail:
      return QStringLiteral("thumbnail");
    case LeaderboardStore::Media::Video:
      return QStringLiteral("video");
  }
  return {};
}

}  // namespace

// Returns false on any failed insert; nowMs is stored as the creation time, and no other field of
// the player is written.
bool LeaderboardStore::CreatePlayer(const PlayerRow& player, int64_t nowMs) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  return q.Run(
      QStringLiteral("INSERT INTO players (id, name, token_hash, created_ms) VALUES (?, ?, ?, ?)"),
      {Text(player.id), player.name, Text(player.tokenHash),
       QVariant::fromValue<qlonglong>(nowMs)});
}

// available false means the query failed, while available true with no value means no player has
// that hash; callers can tell a database fault from an unknown token.
Found<PlayerRow> LeaderboardStore::PlayerByTokenHash(const QByteArray& tokenHash) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  Found<PlayerRow> found;
  found.available =
      q.Run(QStringLiteral("SELECT id, name, token_hash FROM players WHERE token_hash = ?"),
            {Text(tokenHash)});
  if (found.available && q.next())
    found.value =
        PlayerRow{q.value(0).toByteArray(), q.value(1).toString(), q.value(2).toByteArray()};
  return found;
}

Found<PlayerRow> LeaderboardStore::Player(const QByteArray& id) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  Found<PlayerRow> found;
  found.available =
      q.Run(QStringLiteral("SELECT id, name, token_hash FROM players WHERE id = ?"), {Text(id)});
  if (found.available && q.next())
    found.value =
        PlayerRow{q.value(0).toByteArray(), q.value(1).toString(), q.value(2).toByteArray()};
  return found;
}

// Returns false only when the statement fails; *found is set only after success and tells whether
// a player with that id existed.
bool LeaderboardStore::Rename(const QByteArray& id, const QString& name, bool* found) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  if (!q.Run(QStringLiteral("UPDATE players SET name = ? WHERE id = ?"), {name, Text(id)}))
    return false;
  *found = q.numRowsAffected() > 0;
  return true;
}

// The tape hashes are read before the player is deleted, since afterwards the games holding them
// are gone; all steps share one transaction, so a failure leaves the player in place.
bool LeaderboardStore::DeletePlayer(const QByteArray& id, bool* found) {
  QSqlDatabase db = db_.Connection();
  Transaction t(db, db_.BeginWrite());
  if (!t.Open()) return false;
  Statement q(db);
  if (!q.Run(QStringLiteral("SELECT tape_sha256 FROM games WHERE player_id = ?"), {Text(id)}))
    return false;
  QList<QByteArray> tapes;
  while (q.next()) tapes.append(q.value(0).toByteArray());
  // The games go with the player (and their board entries with the games), then their tapes.
  if (!q.Run(QStringLiteral("DELETE FROM players WHERE id = ?"), {Text(id)})) return false;
  *found = q.numRowsAffected() > 0;
  // A failed delete returns false, and the transaction's rollback restores the player and games
  // deleted above, even though *found was already set.
  for (const QByteArray& sha : tapes)
    if (!q.Run(QStringLiteral("DELETE FROM tapes WHERE sha256 = ?"), {Text(sha)})) return false;
  return t.Commit();
}

// The seed is stored as text through FormatTicketSeed and read back through ParseTicketSeed in
// Ticket.
bool LeaderboardStore::AddTicket(const TicketRow& t) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  return q.Run(
      QStringLiteral("INSERT INTO tickets (id, player_id, seed, issued_ms, expires_ms) "
                     "VALUES (?, ?, ?, ?, ?)"),
      {Text(t.id), Text(t.playerId), FormatTicketSeed(t.seed),
       QVariant::fromValue<qlonglong>(t.issuedMs), QVariant::fromValue<qlonglong>(t.expiresMs)});
}

Found<TicketRow> LeaderboardStore::Ticket(const QByteArray& id) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  Found<TicketRow> found;
  found.available =
      q.Run(QStringLiteral("SELECT id, player_id, seed, issued_ms, expires_ms, used_ms "
                           "FROM tickets WHERE id = ?"),
            {Text(id)});
  if (found.available && q.next()) {
    TicketRow t;
    t.id = q.value(0).toByteArray();
    t.playerId = q.value(1).toByteArray();
    // A stored seed that fails to parse reads back as 0.
    t.seed = ParseTicketSeed(q.value(2).toString()).value_or(0);
    t.issuedMs = q.value(3).toLongLong();
    t.expiresMs = q.value(4).toLongLong();
    // A NULL used_ms marks a ticket not yet spent; usedMs is then left as TicketRow leaves it by
    // default.
    if (!q.value(5).isNull()) t.usedMs = q.value(5).toLongLong();
    found.value = t;
  }
  return found;
}

namespace {

// The column name is spliced into the SQL, so only the fixed names of the three callers below
// reach it; only the first matching row is read.
Found<GameRow> GameWhere(Database& database, const QString& column, const QByteArray& value) {
  QSqlDatabase db = database.Connection();
  Statement q(db);
  Found<GameRow> found;
  found.available =
      q.Run(QStringLiteral("SELECT ") + kGameColumns +
                QStringLiteral(" FROM games g JOIN players p ON p.id = g.player_id WHERE g.") +
                column + QStringLiteral(" = ?"),
            {Text(value)});
  if (found.available && q.next()) found.value = ReadGame(q);
  return found;
}

}  // namespace

Found<GameRow> LeaderboardStore::Game(const QByteArray& id) {
  return GameWhere(db_, QStringLiteral("id"), id);
}

Found<GameRow> LeaderboardStore::GameBySubmission(const QByteArray& submittedSha) {
  return GameWhere(db_, QStringLiteral("submitted_sha256"), submittedSha);
}

Found<GameRow> LeaderboardStore::GameByTicket(const QByteArray& ticketId) {
  return GameWhere(db_, QStringLiteral("ticket_id"), ticketId);
}

// The steps are ordered so that claiming the ticket, storing the tape, adding the game and
// updating the best rows all succeed together or, through the transaction's rollback, not at all.
LeaderboardStore::Recorded LeaderboardStore::RecordGame(const GameRow& g, const QByteArray& tape,
                                                        int64_t weekMs) {
  QSqlDatabase db = db_.Connection();
  Transaction t(db, db_.BeginWrite());
  if (!t.Open()) return Recorded::Unavailable;
  Statement q(db);
  const QVariant now = QVariant::fromValue<qlonglong>(g.submittedMs);
  // The IS NULL guard lets exactly one submission claim a ticket, even when two arrive at once for
  // the same ticket.
  if (!q.Run(QStringLiteral("UPDATE tickets SET used_ms = ? WHERE id = ? AND used_ms IS NULL"),
             {now, Text(g.ticketId)}))
    return Recorded::Unavailable;
  // No row changed means the ticket is missing or already used; both cases answer TicketUsed.
  if (q.numRowsAffected() != 1) return Recorded::TicketUsed;
  // A tape whose hash is already stored keeps its existing row, including any thumbnail or video
  // already saved on it.
  if (!q.Run(QStringLiteral(
                 "INSERT INTO tapes (sha256, bytes) VALUES (?, ?) ON CONFLICT (sha256) DO NOTHING"),
             {Text(g.tapeSha), tape}))
    return Recorded::Unavailable;
  // On a unique violation the rollback also releases the ticket claimed above, so it stays usable.
  if (!q.Run(
          QStringLiteral(
              "INSERT INTO games (id, player_id, ticket_id, tape_sha256, submitted_sha256, "
              "rules, score, frames, play_ms, submitted_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {Text(g.id), Text(g.playerId), Text(g.ticketId), Text(g.tapeSha), Text(g.submittedSha),
           g.rules, g.score, g.frames, QVariant::fromValue<qlonglong>(g.playMs), now}))
    // The tape or the submission is another game's already: nobody's ticket is used by it.
    return IsUniqueViolation(q.lastError()) ? Recorded::TicketUsed : Recorded::Unavailable;
  // One best row per rules, period and player: with a stored best of 500, a score of 400 leaves it
  // unchanged and 600 replaces game, score and time; an equal score keeps the earlier game, so the
  // earlier holder of a tie sorts first.
  for (const int64_t period : {kAllTime, weekMs}) {
    if (!q.Run(QStringLiteral(
                   "INSERT INTO best (rules, period, player_id, game_id, score, reached_ms) "
                   "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (rules, period, player_id) DO UPDATE "
                   "SET game_id = excluded.game_id, score = excluded.score, "
                   "reached_ms = excluded.reached_ms WHERE excluded.score > best.score"),
               {g.rules, QVariant::fromValue<qlonglong>(period), Text(g.playerId), Text(g.id),
                g.score, now}))
      return Recorded::Unavailable;
  }
  return t.Commit() ? Recorded::Yes : Recorded::Unavailable;
}

// Ties share a rank: scores 900, 800, 800, 700 give ranks 1, 2, 2, 4. A player with no best row
// yields an available but empty result.
Found<int64_t> LeaderboardStore::RankOf(int32_t rules, int64_t period, const QByteArray& playerId) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  Found<int64_t> found;
  found.available =
      q.Run(QStringLiteral("SELECT 1 + (SELECT COUNT(*) FROM best o WHERE o.rules = b.rules AND "
                           "o.period = b.period AND o.score > b.score) FROM best b "
                           "WHERE b.rules = ? AND b.period = ? AND b.player_id = ?"),
            {rules, QVariant::fromValue<qlonglong>(period), Text(playerId)});
  if (found.available && q.next()) found.value = q.value(0).toLongLong();
  return found;
}

// Sorting by time reached and then by player id gives a total order, so pages taken with different
// offsets neither overlap nor skip entries.
Found<std::vector<BoardEntry>> LeaderboardStore::Board(int32_t rules, int64_t period, int limit,
                                                       int64_t offset) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  Found<std::vector<BoardEntry>> found;
  const QVariant periodValue = QVariant::fromValue<qlonglong>(period);
  found.available = q.Run(
      QStringLiteral("SELECT ") + kGameColumns +
          QStringLiteral(" FROM best b JOIN games g ON g.id = b.game_id "
                         "JOIN players p ON p.id = b.player_id WHERE b.rules = ? AND b.period = ? "
                         "ORDER BY b.score DESC, b.reached_ms, b.player_id LIMIT ? OFFSET ?"),
      {rules, periodValue, limit, QVariant::fromValue<qlonglong>(offset)});
  if (!found.available) return found;
  std::vector<BoardEntry> entries;
  while (q.next()) entries.push_back(BoardEntry{0, ReadGame(q)});
  if (!entries.empty()) {
    // Equal scores share the rank of the first of them, which may lie before `offset`.
    int64_t rank = offset + 1;
    // For example, with the full board 900, 800, 800, 800, 700, offset 2 and limit 3, the page is
    // 800, 800, 700; one score lies above 800, so the page starts at rank 2.
    if (offset > 0) {
      Statement above(db);
      found.available = above.Run(
          QStringLiteral("SELECT COUNT(*) FROM best WHERE rules = ? AND period = ? AND score > ?"),
          {rules, periodValue, entries.front().game.score});
      // A failed count returns with available false and no entries.
      if (!found.available || !above.next()) return found;
      rank = above.value(0).toLongLong() + 1;
    }
    // A score that differs from the one before takes its place in the listing: 700 at i = 2 on the
    // page above gets 2 + 2 + 1 = 5.
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i > 0 && entries[i].game.score != entries[i - 1].game.score)
        rank = offset + static_cast<int64_t>(i) + 1;
      entries[i].rank = rank;
    }
  }
  found.value = std::move(entries);
  return found;
}

// `place` is the player's zero-based position in Board's order. With side 3, place 1 gives from 0
// and limit 5, which is positions 0 to 4; place 10 gives from 7 and limit 7, which is positions 7
// to 13.
Found<std::vector<BoardEntry>> LeaderboardStore::Around(int32_t rules, int64_t period,
                                                        const QByteArray& playerId, int side) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  Found<std::vector<BoardEntry>> found;
  const QVariant periodValue = QVariant::fromValue<qlonglong>(period);
  // The entry's place in the listing: those ranked above it and those that reached its score
  // first.
  found.available = q.Run(
      QStringLiteral(
          "SELECT (SELECT COUNT(*) FROM best o WHERE o.rules = b.rules AND o.period = b.period "
          "AND (o.score > b.score OR (o.score = b.score AND (o.reached_ms < b.reached_ms OR "
          "(o.reached_ms = b.reached_ms AND o.player_id < b.player_id))))) "
          "FROM best b WHERE b.rules = ? AND b.period = ? AND b.player_id = ?"),
      {rules, periodValue, Text(playerId)});
  if (!found.available) return found;
  // A player with no entry on this board gets an available, empty list rather than a failure.
  if (!q.next()) {
    found.value.emplace();
    return found;
  }
  const int64_t place = q.value(0).toLongLong();
  const int64_t from = std::max<int64_t>(0, place - side);
  return Board(rules, period, static_cast<int>(place - from) + side + 1, from);
}

// The media is found through the game's tape hash, so games that share one tape row see the same
// thumbnail and video.
Found<QByteArray> LeaderboardStore::MediaOf(const QByteArray& gameId, Media media) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  Found<QByteArray> found;
  found.available =
      q.Run(QStringLiteral("SELECT t.") + ColumnOf(media) +
                QStringLiteral(" FROM games g JOIN tapes t ON t.sha256 = g.tape_sha256 "
                               "WHERE g.id = ?"),
            {Text(gameId)});
  if (found.available && q.next()) found.value = q.value(0).toByteArray();
  return found;
}

// Succeeds without changing anything when no game has this id, since the subquery then matches no
// tape.
bool LeaderboardStore::StoreMedia(const QByteArray& gameId, Media media, const QByteArray& bytes) {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  return q.Run(
      QStringLiteral("UPDATE tapes SET ") + ColumnOf(media) +
          QStringLiteral(" = ? WHERE sha256 = (SELECT tape_sha256 FROM games WHERE id = ?)"),
      {bytes, Text(gameId)});
}

// Healthy needs the connection to be open and also needs a trivial query to run and return a row.
bool LeaderboardStore::Healthy() {
  QSqlDatabase db = db_.Connection();
  Statement q(db);
  return db.isOpen() && q.Run(QStringLiteral("SELECT 1")) && q.next();
}

}  // namespace torvane
