// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// The services the way out needs.
struct ExitSeams {
  Dialogs& dialogs;
  DateSource& date;
  LeaderboardView& board;
  ScoreStore& store;
  ProcessExit& process;
};

// The ways out of the program: the exit command (also taken by the main window's close)
// and the leaderboard window's close, which ends the run once a new record has been shown;
// and the leaderboard during play, which holds the game while it is open. Once it has
// saved and ended, commands the window had queued before the end do nothing.
class ExitPath {
 public:
  ExitPath(World& w, ExitSeams seams) : w_(w), s_(seams) {}

  // The exit command (menu item, Ctrl+X, closing the main window). Pauses the game, runs
  // the new-record dialogue and, unless that left the leaderboard window open, saves and
  // ends. While that window is open it only keeps the game paused.
  void Leave();

  // The leaderboard command during play: shows the window, then pauses the game.
  void OpenLeaderboard();

  // The leaderboard window's close label. On the way out it saves and ends; during play it
  // hides the window and resumes the game.
  void CloseLeaderboard();

  // Whether it has saved and ended, and that state put back by a replay's seek.
  bool Ended() const { return ended_; }
  void RestoreEnded(bool ended) { ended_ = ended; }

 private:
  void SaveAndEnd();

  World& w_;
  ExitSeams s_;
  bool ended_ = false;
};

}  // namespace torvane
