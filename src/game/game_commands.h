// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/commands.h"
#include "game/exit_path.h"
#include "game/frame_loop.h"
#include "game/game.h"

namespace torvane {

// Told of every command before it runs: where a recording puts the window's commands.
class CommandTape {
 public:
  virtual ~CommandTape() = default;
  virtual void CommandTaken(Command command) = 0;
};

// The one way the window changes the world outside the rules. A recorded game puts each
// command on its tape, at the frame where it takes effect, before it runs; a replay runs
// the tape's commands through the same door.
class GameCommands : public CommandTarget {
 public:
  GameCommands(Game& game, FrameLoop& loop, Dialogs& dialogs)
      : game_(game), loop_(loop), dialogs_(dialogs) {}

  // The way out, once the windows it shows and ends exist; until then the leaderboard and
  // exit commands do nothing.
  void SetExitPath(ExitPath* exit) { exit_ = exit; }
  // Where the commands are recorded, if anywhere.
  void SetTape(CommandTape* tape) { tape_ = tape; }

  // The start-up, before the first frame: the starting state and the first scene. It is
  // the same in every game and is not put on the tape.
  void StartGame() override;
  void Run(Command command) override;
  void HoldFrames(bool held) override;

  // Whether a menu holds the frames, and that state put back by a replay's seek.
  bool Held() const { return held_; }
  void RestoreHeld(bool held) { held_ = held; }

 private:
  Game& game_;
  FrameLoop& loop_;
  Dialogs& dialogs_;
  ExitPath* exit_ = nullptr;
  CommandTape* tape_ = nullptr;
  bool held_ = false;
};

}  // namespace torvane
