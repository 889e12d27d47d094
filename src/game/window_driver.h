// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/commands.h"
#include "game/frame_loop.h"
#include "game/game_commands.h"

namespace torvane {

// What the main window's menus, keys and timer steer: the game played in it, or a replay
// shown in it. Beside the commands, the frames: the window's timer starts them and its end
// stops them. The window itself looks and behaves the same for both.
class WindowDriver : public CommandTarget {
 public:
  // The window processes events: the frames begin.
  virtual void Enter() = 0;
  // No frame runs after this.
  virtual void Stop() = 0;
};

// The game played in the window: its commands and its frame loop.
class PlayedGame : public WindowDriver {
 public:
  PlayedGame(GameCommands& commands, FrameLoop& loop) : commands_(commands), loop_(loop) {}
  void StartGame() override { commands_.StartGame(); }
  void Run(Command command) override { commands_.Run(command); }
  void HoldFrames(bool held) override { commands_.HoldFrames(held); }
  // Returns only once Stop() was called from a handler.
  void Enter() override { loop_.MainLoop(); }
  void Stop() override { loop_.Stop(); }

 private:
  GameCommands& commands_;
  FrameLoop& loop_;
};

}  // namespace torvane
