// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/program_options.h"
#include "replay/export_scale.h"

namespace torvane {

// A picture of a replay's last board for a file manager: `torvane --thumbnail IN OUT SIZE`.
struct ThumbnailRequest {
  QString replay;
  QString picture;
  int size = 0;  // the most pixels it may be wide or high
};

// What the command line asks of a game that starts.
struct CommandLineOptions {
  RunMode mode = RunMode::kPlay;
  bool frameStats = false;
  // Seeds every random draw from a sequence that starts here instead of the clock: the
  // same number deals the same game.
  std::optional<uint32_t> seed;
  // A replay to check without a window: played as fast as it goes, every checkpoint
  // compared.
  QString verify;
  // A replay to show in the window: a file, or "last" for the newest game kept. A file
  // named with no option (what a file manager's "Open With" gives) is shown too.
  QString replay;
  // Recorded frames per recorded frame time: 1 is the recorded pace, 0 as fast as it goes.
  double replaySpeed = 1;
  // Written without a display instead of starting the game.
  std::optional<ThumbnailRequest> thumbnail;
  // The game is played without writing its replay.
  bool noRecord = false;
  // A replay to write as a video without a window (a file, or "last"), the video file, and
  // the video's pixels per pixel of the board.
  QString exportReplay;
  QString exportTo;
  int exportScale = kDefaultExportScale;
  // The online leaderboard to join and the name to show there.
  QString joinServer;
  QString joinName;
  // A replay to send to the online leaderboard: a file, or "last".
  QString submit;
  // One of GameLanguages(), or empty for the desktop's.
  QString language;
  QString platform;  // Qt's own -platform, when given
  QString display;   // Qt's own -display, when given
};

// The answer to a command line: start the game with `options`, or end at once with
// `exitStatus` after printing `output` (standard output) and `error` (standard error).
struct CommandLine {
  CommandLineOptions options;
  std::optional<int> exitStatus;
  QString output;
  QString error;
};

inline constexpr int kUsageErrorStatus = 2;
inline constexpr int kNoDisplayStatus = 1;

// `arguments` starts with the program's name. Needs no application object and no display.
CommandLine ParseCommandLine(const QStringList& arguments);

// `command` as it is, unless a game would start with no display to show it on: none named
// by DISPLAY, WAYLAND_DISPLAY or -display, and no window system that needs none chosen by
// -platform or QT_QPA_PLATFORM (offscreen, for one). Then it ends at once with a line on
// standard error, where Qt would abort.
CommandLine RequireDisplay(CommandLine command, const QProcessEnvironment& environment);

QStringList ArgumentsOf(int argc, const char* const* argv);

// Prints what an ending command line has to say.
void PrintAnswer(const CommandLine& command);

}  // namespace torvane
