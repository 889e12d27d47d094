// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/exit_path.h"

#include "game/high_score.h"

namespace torvane {

void ExitPath::Leave() {
  // After the end, every call is ignored. While a new record's leaderboard is pending, exit only
  // keeps the game paused.
  if (ended_) return;
  w_.Paused = true;
  if (w_.ExitPending) return;
  CheckHighScore(w_, s_.dialogs, s_.date, s_.board);
  // CheckHighScore may set ExitPending by leaving the leaderboard open; CloseLeaderboard then
  // saves and ends instead.
  if (!w_.ExitPending) SaveAndEnd();
}

void ExitPath::OpenLeaderboard() {
  if (ended_) return;
  s_.board.ShowLeaderboard();
  w_.Paused = true;
}

void ExitPath::CloseLeaderboard() {
  if (ended_) return;
  if (w_.ExitPending) {
    SaveAndEnd();
    return;
  }
  s_.board.HideLeaderboard();
  w_.Paused = false;
}

void ExitPath::SaveAndEnd() {
  ended_ = true;
  s_.store.SaveScores(w_.Scores);
  s_.process.EndProcess();
}

}  // namespace torvane
