// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// The leaderboard file data.dat. Each copy of the game plays with one table:
// - a copy that is not installed (a build tree, an unpacked folder) keeps it beside the
//   program while that directory can be written, and in the per-user data directory only
//   while it cannot;
// - an installed copy keeps it in the per-user data directory.
// A table read in one place is saved in the same place; only a save that fails beside the
// program goes to the per-user directory instead, so that the new entries are not lost.
//
// A missing file is created empty where the table is kept. A copy that keeps its table
// per user and has none there yet starts from the table beside the program, left by an
// older version or a copy that could write there, which it only reads. A save writes a
// new file and then puts it in the old one's place, so the previous table survives any
// failure part-way.
class ScoreFile : public ScoreStore {
 public:
  static constexpr const char* kFileName = "data.dat";

  // Where a copy keeps its table when it can.
  enum class Home { BesideProgram, PerUser };

  // programDir: the program's own directory, or empty; userDir: the per-user data
  // directory, or empty.
  ScoreFile(Home home, QString programDir, QString userDir);

  // The per-user data directory of the running application.
  static QString DefaultUserDir();
  // The table of this copy of the game: an installed game keeps it with the player, any
  // other copy beside itself. `programDir` is the program's own directory.
  static ScoreFile ForCopy(bool installed, const QString& programDir);

  // Never fails: what cannot be read is empty.
  ScoreTable LoadScores();
  void SaveScores(const ScoreTable& scores) override;

  // The directory this copy keeps its table in, judged once, when the file is made
  // ready, without reading or making it: LoadScores reads and saves there. Whatever goes
  // with the table (its replays) belongs there too. Empty when there is no such place.
  QString Directory() const;

 private:
  QString programPath_;
  QString userDir_;
  QString userPath_;
  // Beside the program: where it may be kept there. Judged once.
  bool besideProgram_;
  QString path_;  // where the table was found or created, and is saved
};

}  // namespace torvane
