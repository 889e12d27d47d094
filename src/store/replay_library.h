// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "game/world.h"

namespace torvane {

// The replays a copy of the game keeps, in the folder "replays" beside its data.dat (or
// wherever a link of that name leads): the last kKeptGames games, and the game behind
// every entry that stands on the leaderboard for as long as it stands. An entry is matched
// to its game by name, date and points. Only the game's own files count and go: those
// under the names it gives (replay_names.h). A file the player renamed or copied in under
// another name, a link or a folder is the player's and stays as it is; only an entry's
// game is looked for among the player's replays too, once the game's own have none.
class ReplayLibrary {
 public:
  static constexpr int kKeptGames = 20;
  static constexpr const char* kFolderName = "replays";

  // `dir` is the replays folder itself.
  explicit ReplayLibrary(QString dir) : dir_(std::move(dir)) {}
  // The replays folder in the directory that holds a leaderboard file; none for no
  // directory.
  static QString BesideScores(const QString& scoreDir);

  const QString& Dir() const { return dir_; }

  // A new file's path for a game starting at `start`, under a name nothing has; creates
  // the folder. Empty when the folder cannot be made.
  QString NewGamePath(const QDateTime& start) const;

  // The newest finished game's replay, or empty.
  QString LastGame() const;
  // The replay of the game that made `entry`, the game's own first, or empty.
  QString GameOf(const ScoreRec& entry) const;

  // Removes all but the newest kKeptGames games, by when they started, and those behind an
  // entry of `standing`.
  void Prune(const ScoreTable& standing) const;

 private:
  // The game's own replays, newest first.
  QStringList Games() const;

  QString dir_;
};

}  // namespace torvane
