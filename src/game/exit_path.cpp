#include "game/exit_path.h"

#include "game/high_score.h"

namespace torvane {

void ExitPath::mnuExit_Click() {
  w_.Paused = true;
  if (w_.ExitPending) return;
  CheckHighScore(w_, s_.dialogs, s_.date, s_.board);
  if (!w_.ExitPending) SaveAndEnd();
}

bool ExitPath::CloseLeaderboard() {
  if (w_.ExitPending) {
    SaveAndEnd();
    return false;
  }
  w_.Paused = false;
  return true;
}

void ExitPath::SaveAndEnd() {
  s_.store.SaveScores(w_.Scores);
  s_.process.EndProcess();
}

}  // namespace torvane
