// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <unordered_map>
#include <unordered_set>

namespace torvane {

namespace {

// The schema, one step per version; a database is brought from its version to the newest
// at start, each step in a transaction of its own. {blob} and {int64} are the types'
// names in each database's own words.
const char* const kMigrations[] = {
    // 1: players, tickets, tapes, games and each board's best entry per player.
    R"sql(
CREATE TABLE players (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  created_ms {int64} NOT NULL
);
CREATE TABLE tickets (
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  seed TEXT NOT NULL,
  issued_ms {int64} NOT NULL,
  expires_ms {int64} NOT NULL,
  used_ms {int64}
);
CREATE INDEX tickets_by_player ON tickets(player_id);
CREATE TABLE tapes (
  sha256 TEXT PRIMARY KEY,
  bytes {blob} NOT NULL,
  thumbnail {blob},
  video {blob}
);
CREATE TABLE games (
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  ticket_id TEXT NOT NULL UNIQUE,
  tape_sha256 TEXT NOT NULL UNIQUE REFERENCES tapes(sha256),
  submitted_sha256 TEXT NOT NULL UNIQUE,
  rules INTEGER NOT NULL,
  score INTEGER NOT NULL,
  frames INTEGER NOT NULL,
  play_ms {int64} NOT NULL,
  submitted_ms {int64} NOT NULL
);
CREATE INDEX games_by_player ON games(player_id);
CREATE TABLE best (
  rules INTEGER NOT NULL,
  period {int64} NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  game_id TEXT NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  score INTEGER NOT NULL,
  reached_ms {int64} NOT NULL,
  PRIMARY KEY (rules, period, player_id)
);
CREATE INDEX best_in_order ON best(rules, period, score DESC, reached_ms, player_id);
)sql",
};
static_assert(std::size(kMigrations) == Database::kSchemaVersion);

// Each thread's prepared statements, by connection name and statement.
thread_local std::unordered_map<QString, Statement::Kept> prepared;

// Drops the statements kept for a connection closed or about to be: a new one knows none.
void ForgetPrepared(const QString& connection) {
  const QString prefix = connection + u'\n';
  std::erase_if(prepared, [&](const auto& kept) {
    return kept.first.startsWith(prefix) && !kept.second.inUse;
  });
}

// The connections on this thread a question failed on since they were last looked at.
thread_local std::unordered_set<QString> failedOn;

// Whether PostgreSQL (the driver's handle is libpq's) has gone away under this connection (a
// restart, a fail-over): libpq marks it so once a question has failed on it, and it never comes
// back by itself.
bool Lost(const QSqlDatabase& db) {
  const QVariant handle = db.driver()->handle();
  if (!handle.isValid()) return false;
  PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
  return connection == nullptr || PQstatus(connection) == CONNECTION_BAD;
}

}  // namespace

QString SqliteFileIn(const QString& dataDir) {
  return QDir(dataDir).filePath(QStringLiteral("leaderboard.sqlite"));
}

void NoteFailure(const QSqlDatabase& db) {
  failedOn.insert(db.connectionName());
}

bool Run(QSqlQuery& query, const QString& statement, std::initializer_list<QVariant> values) {
  if (!query.prepare(statement)) return false;
  for (const QVariant& value : values) query.addBindValue(value);
  return query.exec();
}

Statement::~Statement() {
  Release();
}

void Statement::Release() {
  if (query_) query_->finish();
  if (kept_) kept_->inUse = false;
  query_ = nullptr;
  kept_ = nullptr;
  own_.reset();
}

bool Statement::Run(const QString& sql, std::initializer_list<QVariant> values) {
  Release();
  // The connection's name tells the connections apart; a statement is its own on each.
  Kept& kept = prepared[db_.connectionName() + u'\n' + sql];
  if (kept.inUse || !kept.query) {
    auto fresh = std::make_unique<QSqlQuery>(db_);
    const bool ready = fresh->prepare(sql);
    if (kept.inUse || !ready) {
      // The same statement already in hand on this thread, or one that failed: used once.
      own_ = std::move(fresh);
      query_ = own_.get();
      if (!ready) {
        NoteFailure(db_);
        return false;
      }
    } else {
      kept.query = std::move(fresh);
    }
  }
  if (!query_) {
    kept.inUse = true;
    kept_ = &kept;
    query_ = kept.query.get();
  }
  for (int i = 0; const QVariant& value : values) query_->bindValue(i++, value);
  if (query_->exec()) return true;
  NoteFailure(db_);
  return false;
}

std::unique_ptr<Database> Database::Open(const QString& location, QString* error) {
  std::unique_ptr<Database> db(new Database);
  static std::atomic<int> instances{0};
  db->prefix_ = QStringLiteral("torvane-%1-").arg(instances++);
  if (location.startsWith(QLatin1String("postgresql://")) ||
      location.startsWith(QLatin1String("postgres://"))) {
    db->kind_ = Kind::Postgres;
    db->url_ = location;
  } else {
    if (!QDir().mkpath(location)) {
      *error = QStringLiteral("cannot make the data folder %1").arg(location);
      return nullptr;
    }
    db->file_ = SqliteFileIn(location);
  }
  QSqlDatabase connection = db->Connection();
  if (!connection.isOpen()) {
    *error = QStringLiteral("cannot open the database: %1").arg(connection.lastError().text());
    return nullptr;
  }
  if (!db->Migrate(error)) return nullptr;
  return db;
}

Database::~Database() = default;

const char* Database::BeginWrite() const {
  return kind_ == Kind::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN";
}

QSqlDatabase Database::Connection() {
  // By the instance's own prefix, never its address, which a later instance may reuse.
  thread_local std::unordered_map<QString, QString> names;
  auto it = names.find(prefix_);
  if (it == names.end()) {
    const QString name = prefix_ + QString::number(connections_++);
    QSqlDatabase db = QSqlDatabase::addDatabase(
        kind_ == Kind::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
    if (kind_ == Kind::Sqlite) {
      db.setDatabaseName(file_);
      // Writers queue behind each other for a while rather than fail at once.
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
      const QUrl url(url_);
      db.setHostName(url.host());
      if (url.port() > 0) db.setPort(url.port());
      db.setUserName(url.userName());
      db.setPassword(url.password());
      db.setDatabaseName(url.path().mid(1));
      // The log is the server's own: PostgreSQL's notices ("already exists, skipping") stay out.
      db.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
      const QUrlQuery query(url);
      // A Unix socket's folder comes as ?host=/path, as libpq takes it.
      if (query.hasQueryItem(QStringLiteral("host")))
        db.setHostName(query.queryItemValue(QStringLiteral("host")));
    }
    it = names.emplace(prefix_, name).first;
  }
  QSqlDatabase db = QSqlDatabase::database(it->second, false);
  if (db.isOpen() && kind_ == Kind::Postgres && failedOn.erase(it->second) > 0) {
    // A question failed on it: PostgreSQL may have gone away (a restart, a fail-over) and the
    // connection with it. The next question goes on a new one, not on the dead one for ever.
    QSqlQuery probe(db);
    if (Lost(db) || !probe.exec(QStringLiteral("SELECT 1"))) {
      probe = QSqlQuery();
      ForgetPrepared(it->second);
      db.close();
    }
  }
  if (!db.isOpen()) {
    // Statements prepared on a connection closed since (by the driver when PostgreSQL cut it)
    // are unknown to the new one.
    ForgetPrepared(it->second);
  }
  if (!db.isOpen() && db.open() && kind_ == Kind::Sqlite) {
    QSqlQuery pragmas(db);
    pragmas.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragmas.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    pragmas.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
  }
  return db;
}

bool Database::Migrate(QString* error) {
  QSqlDatabase db = Connection();
  QSqlQuery query(db);
  auto fail = [&](const QSqlQuery& q) {
    *error = QStringLiteral("cannot bring the schema up to date: %1").arg(q.lastError().text());
    query.exec(QStringLiteral("ROLLBACK"));
    return false;
  };
  if (!query.exec(
          QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")))
    return fail(query);
  if (!query.exec(QString::fromLatin1(BeginWrite()))) return fail(query);
  // Two instances starting at once: the second waits for the first's migration here, and then
  // finds nothing to do.
  if (kind_ == Kind::Postgres &&
      !query.exec(QStringLiteral("LOCK TABLE schema_version IN EXCLUSIVE MODE")))
    return fail(query);
  if (!query.exec(QStringLiteral("SELECT version FROM schema_version"))) return fail(query);
  int version = 0;
  bool hasRow = false;
  if (query.next()) {
    version = query.value(0).toInt();
    hasRow = true;
  }
  if (version > kSchemaVersion) {
    query.exec(QStringLiteral("ROLLBACK"));
    *error = QStringLiteral("the database's schema is version %1, newer than this server's (%2)")
                 .arg(version)
                 .arg(kSchemaVersion);
    return false;
  }
  for (; version < kSchemaVersion; ++version) {
    QString script = QString::fromUtf8(kMigrations[version]);
    script.replace(QLatin1String("{blob}"),
                   kind_ == Kind::Sqlite ? QLatin1String("BLOB") : QLatin1String("BYTEA"));
    script.replace(QLatin1String("{int64}"), QLatin1String("BIGINT"));
    for (const QString& statement : script.split(u';', Qt::SkipEmptyParts)) {
      if (statement.trimmed().isEmpty()) continue;
      if (!query.exec(statement)) return fail(query);
    }
  }
  QSqlQuery set(db);
  if (!set.exec(hasRow
                    ? QStringLiteral("UPDATE schema_version SET version = %1").arg(kSchemaVersion)
                    : QStringLiteral("INSERT INTO schema_version VALUES (%1)").arg(kSchemaVersion)))
    return fail(set);
  if (!query.exec(QStringLiteral("COMMIT"))) return fail(query);
  return true;
}

bool CopySqliteDatabase(const QString& from, const QString& to, QString* error) {
  sqlite3* source = nullptr;
  sqlite3* target = nullptr;
  auto close = [&] {
    sqlite3_close(source);
    sqlite3_close(target);
  };
  if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    *error =
        QStringLiteral("cannot open %1: %2").arg(from, QString::fromUtf8(sqlite3_errmsg(source)));
    close();
    return false;
  }
  if (sqlite3_open_v2(to.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    *error =
        QStringLiteral("cannot open %1: %2").arg(to, QString::fromUtf8(sqlite3_errmsg(target)));
    close();
    return false;
  }
  sqlite3_busy_timeout(source, 10000);
  sqlite3_busy_timeout(target, 10000);
  sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
  int rc = SQLITE_ERROR;
  if (backup) {
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
  }
  if (rc != SQLITE_DONE) {
    *error = QStringLiteral("cannot copy %1 to %2: %3")
                 .arg(from, to, QString::fromUtf8(sqlite3_errmsg(target)));
    close();
    return false;
  }
  // A file that is complete by itself, whatever journal the source kept.
  sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  close();
  return true;
}

}  // namespace torvane
