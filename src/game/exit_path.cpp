#include "game/exit_path.h"

#include "game/high_score.h"

namespace torvane {

void ExitPath::mnuExit_Click() {
  w_.Paused = true;
  if (w_.ExitPending) return;
  CheckHighScore(w_, s_.dialogs, s_.date, s_.board);
  if (!w_.ExitPending) SaveAndEnd();
}

void ExitPath::OpenLeaderboard() {
  s_.board.ShowLeaderboard();
  w_.Paused = true;
}

void ExitPath::CloseLeaderboard() {
  if (w_.ExitPending) {
    SaveAndEnd();
    return;
  }
  s_.board.HideLeaderboard();
  w_.Paused = false;
}

void ExitPath::SaveAndEnd() {
  s_.store.SaveScores(w_.Scores);
  s_.process.EndProcess();
}

}  // namespace torvane
