#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace torvane {

// What the command line asks of a game that starts.
struct CommandLineOptions {
  bool frameStats = false;
  // One of GameLanguages(), or empty for the desktop's.
  QString language;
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

// `arguments` starts with the program's name. Needs no application object and no display.
CommandLine ParseCommandLine(const QStringList& arguments);

QStringList ArgumentsOf(int argc, const char* const* argv);

// Prints what an ending command line has to say.
void PrintAnswer(const CommandLine& command);

}  // namespace torvane
