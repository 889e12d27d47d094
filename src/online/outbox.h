// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace torvane {

// The ranked games not yet answered by the server, in the folder "outbox" beside
// "replays": a copy of each game's replay, kept until the server has ranked or refused it,
// so that nothing is lost offline or when the replays folder lets the game go.
class Outbox {
 public:
  static constexpr const char* kFolderName = "outbox";

  explicit Outbox(QString dir) : dir_(std::move(dir)) {}
  // The outbox beside the replays folder `replaysDir`; none for none.
  static QString BesideReplays(const QString& replaysDir);

  const QString& Dir() const { return dir_; }

  // Puts a copy of the replay at `path` in, under its own name (a later one when that is
  // taken by another game); a replay already in is left as it is. The entry's path, or
  // empty when it cannot be written.
  QString Put(const QString& path) const;
  // Whether `path` is an entry of this outbox.
  bool Holds(const QString& path) const;
  // The entries, oldest first.
  QStringList Entries() const;
  void Remove(const QString& entry) const;

  // Held while a process sends `entry`: none when another process is sending it.
  static std::unique_ptr<QLockFile> Claim(const QString& entry);

 private:
  QString dir_;
};

}  // namespace torvane
