// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game_commands.h"

#include "game/texts.h"

namespace torvane {

// SetStartingState has already drawn a scene index, and AdvanceScene moves it on by one, wrapping
// to 0.
void GameCommands::StartGame() {
  game_.SetStartingState();
  game_.AdvanceScene();
}

void GameCommands::HoldFrames(bool held) {
  // A command goes out only when the hold state changes, so a repeated hold or release never
  // reaches the tape twice.
  if (held != held_) Run(held ? Command::Hold : Command::LetGo);
}

void GameCommands::Run(Command command) {
  if (tape_) tape_->CommandTaken(command);
  switch (command) {
    case Command::Pause:
      game_.TogglePause();
      break;
    case Command::Scene:
      game_.AdvanceScene();
      break;
    case Command::ShowLeaderboard:
      if (exit_) exit_->OpenLeaderboard();
      break;
    case Command::CloseLeaderboard:
      if (exit_) exit_->CloseLeaderboard();
      break;
    case Command::Help:
      dialogs_.Information(texts::Tr(texts::kHelpTitle), texts::Tr(texts::kHelpText));
      break;
    case Command::Hold:
    // Both commands share this branch. held_ mirrors the loop's hold, and the loop tells its
    // observer only when a hold begins.
    case Command::LetGo:
      held_ = command == Command::Hold;
      loop_.Hold(held_);
      break;
    case Command::Exit:
      if (exit_) exit_->Leave();
      break;
  }
}

}  // namespace torvane
