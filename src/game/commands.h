// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace torvane {

// What the window does to the world outside the rules. Each reaches the game through
// GameCommands, which puts it on the tape at the frame where it takes effect.
enum class Command : uint8_t {
  Pause,             // F3, a gamepad's Start, the menu item or the label: pause or resume
  Scene,             // F5: the next scene
  ShowLeaderboard,   // the leaderboard during play, which holds the game
  CloseLeaderboard,  // the leaderboard window's close
  Help,              // the help box
  Hold,              // a menu opened: no frame runs until it is let go
  LetGo,             // no menu is open any more
  Exit,              // the exit command, Ctrl+X or the main window's close
};
// Exit is the last of Command.
inline constexpr size_t kCommandCount = static_cast<size_t>(Command::Exit) + 1;

// Where the window's commands go: the game (GameCommands), or whatever a window that
// shows a replay does with them instead.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // The start-up, before the first frame.
  virtual void StartGame() = 0;
  virtual void Run(Command command) = 0;
  // Hold(true) or LetGo, only where it changes whether the frames are held.
  virtual void HoldFrames(bool held) = 0;
};

// The command's name on the tape.
std::string_view CommandName(Command command);
// The command of a name on the tape; none for a name that is none.
std::optional<Command> CommandFromName(std::string_view name);

}  // namespace torvane
