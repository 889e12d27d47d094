#include "game/exit_path.h"

#include <exception>

namespace torvane {

void ExitPath::mnuExit_Click() {
  w_.Paused = true;
  if (w_.ExitPending) return;
  // A failing dialogue must not keep the player from leaving.
  try {
    CheckHighScore(w_, s_.dialogs, s_.date, s_.board);
  } catch (const std::exception&) {
  }
  if (!w_.ExitPending) SaveAndEnd();
}

void ExitPath::OnMainWindowClosed() {
  if (w_.ExitPending) SaveAndEnd();
}

void ExitPath::Form_Unload() {
  mnuExit_Click();
  OnMainWindowClosed();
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
  try {
    s_.store.SaveScores(w_.Scores);
  } catch (const std::exception&) {
  }
  s_.process.EndProcess();
}

}  // namespace torvane
