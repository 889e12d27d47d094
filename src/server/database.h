// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>
#include <initializer_list>
#include <memory>

namespace torvane {

// Where the leaderboard lives: an SQLite file in a folder of the server's own, or a
// PostgreSQL database named by a postgresql:// address. Both take the same statements
// through Qt SQL; the few words that differ come from Sql(). Every thread has a connection
// of its own, opened at its first question.
class Database {
 public:
  enum class Kind { Sqlite, Postgres };

  // `location` is a folder or a postgresql:// address. Opens this thread's connection and
  // brings the schema up to date; null with `error` set when it cannot.
  static std::unique_ptr<Database> Open(const QString& location, QString* error);
  ~Database();

  Kind kind() const { return kind_; }
  // This thread's connection, opened when needed; not open when the database is away.
  QSqlDatabase Connection();
  // The SQLite file, for a backup; empty for PostgreSQL.
  const QString& File() const { return file_; }

  // The statement that starts a transaction that will write: SQLite takes its write lock at
  // once, so that two writers wait for each other instead of failing halfway.
  const char* BeginWrite() const;

  static constexpr int kSchemaVersion = 1;

 private:
  Database() = default;
  bool Migrate(QString* error);

  Kind kind_ = Kind::Sqlite;
  QString file_;
  QString url_;
  QString prefix_;
  std::atomic<int> connections_{0};
};

// Notes that a question failed on `db`: its thread's next Connection() makes sure it is still
// there, and opens a new one when it is not.
void NoteFailure(const QSqlDatabase& db);

// A prepared statement with its values bound in order; false with `query.lastError()` set
// when it fails.
bool Run(QSqlQuery& query, const QString& statement, std::initializer_list<QVariant> values = {});

// Statements run on one connection, each prepared once per thread and kept for the next
// time (preparing costs more than a board's read). The one in hand releases its rows when
// the next is run and when this goes: a statement left open would hold its snapshot of the
// database, and the thread's later reads with it.
class Statement {
 public:
  explicit Statement(const QSqlDatabase& db) : db_(db) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // False with lastError() set when it fails.
  bool Run(const QString& sql, std::initializer_list<QVariant> values = {});
  bool next() { return query_->next(); }
  QVariant value(int i) const { return query_->value(i); }
  int numRowsAffected() const { return query_->numRowsAffected(); }
  QSqlError lastError() const { return query_->lastError(); }

  struct Kept {
    std::unique_ptr<QSqlQuery> query;
    bool inUse = false;
  };

 private:
  void Release();

  QSqlDatabase db_;
  // The statement in hand: one kept for the thread, or one of its own while that is in use.
  QSqlQuery* query_ = nullptr;
  Kept* kept_ = nullptr;
  std::unique_ptr<QSqlQuery> own_;
};

// Copies the SQLite database at `from` to `to` page by page while it may be in use (SQLite's
// online backup): a consistent copy of one moment. False with `error` set when it cannot.
bool CopySqliteDatabase(const QString& from, const QString& to, QString* error);

// The leaderboard file in a data folder.
QString SqliteFileIn(const QString& dataDir);

}  // namespace torvane
