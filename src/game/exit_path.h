#pragma once

#include "game/high_score.h"
#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// Where the leaderboard is kept between runs.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Reports nothing: a table that cannot be written leaves the game as it was.
  virtual void SaveScores(const ScoreTable& scores) = 0;
};

// Ends the process at once; in the game this call does not return.
class ProcessExit {
 public:
  virtual ~ProcessExit() = default;
  virtual void EndProcess() = 0;
};

// The services the way out needs.
struct ExitSeams {
  Dialogs& dialogs;
  DateSource& date;
  LeaderboardView& board;
  ScoreStore& store;
  ProcessExit& process;
};

// The ways out of the program: the exit command, the main window's close, and the
// leaderboard window's close label, which ends the run once a new record has been shown.
class ExitPath {
 public:
  ExitPath(World& w, ExitSeams seams) : w_(w), s_(seams) {}

  // The exit command (menu item, Ctrl+X). Pauses the game, runs the new-record dialogue
  // and, unless it left the leaderboard window open on the way out, saves and ends.
  void mnuExit_Click();

  // The main window has closed while the leaderboard window of a new record was open: that
  // window cannot outlive its owner, so the table is saved and the process ends here.
  // Does nothing while no new record is pending.
  void OnMainWindowClosed();

  // The main window's close, which is never refused: the exit command, then, if it left the
  // leaderboard window open, OnMainWindowClosed().
  void Form_Unload();

  // The leaderboard window's close label. On the way out it saves and ends; during play it
  // resumes the game and returns true: the window is then to be hidden.
  bool CloseLeaderboard();

 private:
  void SaveAndEnd();

  World& w_;
  ExitSeams s_;
};

}  // namespace torvane
