#pragma once

#include <QString>

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// The leaderboard file data.dat. It lives beside the program; where the program's
// directory cannot be written, or when no program directory is given (an installed
// game), it lives in the per-user data directory instead.
//
// Loading takes the file beside the program, else the per-user one; when both exist the
// one written last wins, so a table saved to the per-user directory is not shadowed by an
// older one beside a program that cannot be written. A missing file is created empty,
// beside the program if possible, else in the per-user directory. Saving writes where
// loading found or created the file, and tries the other place if that fails. A save
// writes a new file and then puts it in the old one's place, so the previous table
// survives any failure part-way.
//
// An older game may have kept its table somewhere no longer used (olderDir). When neither
// place holds a table yet, that one is copied to the per-user directory and played on from
// there; the older file is only read.
class ScoreFile : public ScoreStore {
 public:
  static constexpr const char* kFileName = "data.dat";

  // programDir: the program's own directory, or empty; userDir: the per-user data directory;
  // olderDir: where an older game kept its table, or empty.
  ScoreFile(QString programDir, QString userDir, QString olderDir = QString());

  // The per-user data directory of the running application.
  static QString DefaultUserDir();

  // Never fails: what cannot be read is empty.
  ScoreTable LoadScores();
  void SaveScores(const ScoreTable& scores) override;

  // Where the next save goes first.
  QString Path() const { return path_; }

 private:
  QString programPath_;
  QString userDir_;
  QString userPath_;
  QString olderPath_;
  QString path_;
};

}  // namespace torvane
