// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/language.h"
#include "app/program_options.h"

namespace torvane {
namespace {

struct Case {
  std::vector<const char*> args;  // after the program's name
  std::optional<int> exitStatus;  // none: the game starts
  bool frameStats = false;
  std::string outputHas;
  std::string errorHas;
  std::string language = {};
  std::optional<uint32_t> seed = {};
  std::string verify = {};
  std::string replay = {};
  double replaySpeed = 1;
};

CommandLine Parse(const std::vector<const char*>& args) {
  QStringList arguments{QStringLiteral("/usr/libexec/torvane/torvane")};
  for (const char* a : args) arguments << QString::fromUtf8(a);
  return ParseCommandLine(arguments);
}

TEST(CommandLineTest, AnswersEachCommandLineWithTheRightStatusAndText) {
  const std::vector<Case> cases = {
      {{}, std::nullopt, false, "", ""},
      {{"--frame-stats"}, std::nullopt, true, "", ""},
      {{"-platform", "wayland"}, std::nullopt, false, "", ""},
      {{"--platform=xcb", "--frame-stats"}, std::nullopt, true, "", ""},
      {{"-display", ":1"}, std::nullopt, false, "", ""},
      {{"--help"}, 0, false, "Usage: torvane [options] [file.tvr]\n", ""},
      {{"-h"}, 0, false, "--frame-stats", ""},
      {{"--frame-stats", "--help"}, 0, false, "--version", ""},
      {{"--version"}, 0, false, "Torvane 3.0\n", ""},
      {{"-v"}, 0, false, "Torvane 3.0\n", ""},
      {{"--bogus"}, 2, false, "", "torvane: Unknown option 'bogus'."},
      {{"-x"}, 2, false, "", "Unknown option 'x'"},
      {{"--help", "--bogus"}, 2, false, "", "'bogus'"},
      {{"--frame-stats=yes"}, 2, false, "", "frame-stats"},
      {{"-platform"}, 2, false, "", "platform"},
      {{"a.tvr", "level2"}, 2, false, "", "torvane: Unexpected argument 'level2'."},
      {{"--", "a.tvr", "--help"}, 2, false, "", "Unexpected argument '--help'"},
      {{"--language", "en"}, std::nullopt, false, "", "", "en"},
      {{"--language=zh_CN", "--frame-stats"}, std::nullopt, true, "", "", "zh_CN"},
      {{"--language", "fr"},
       2,
       false,
       "",
       "torvane: Unknown language 'fr'; choose one of zh_CN, en."},
      {{"--language"}, 2, false, "", "language"},
      {{"--help"}, 0, false, "--language <language>", ""},
      {{"--seed", "0"}, std::nullopt, false, "", "", "", 0u},
      {{"--seed=4294967295"}, std::nullopt, false, "", "", "", 4294967295u},
      {{"--seed", "4294967296"}, 2, false, "", "torvane: The seed '4294967296' is no whole number"},
      {{"--seed", "-1"}, 2, false, "", "seed '-1'"},
      {{"--seed", "twelve"}, 2, false, "", "seed 'twelve'"},
      {{"--seed"}, 2, false, "", "seed"},
      {{"--help"}, 0, false, "--seed <number>", ""},
      {{"--verify", "replays/a b.tvr"}, std::nullopt, false, "", "", "", {}, "replays/a b.tvr"},
      {{"--verify"}, 2, false, "", "verify"},
      {{"--verify", ""}, 2, false, "", "The option --verify needs the replay file"},
      {{"--help"}, 0, false, "--verify <file>", ""},
      {{"--replay", "a.tvr"}, std::nullopt, false, "", "", "", {}, "", "a.tvr"},
      {{"--replay=last", "--replay-speed", "0.5"},
       std::nullopt,
       false,
       "",
       "",
       "",
       {},
       "",
       "last",
       0.5},
      {{"--replay", "a", "--replay-speed", "4", "--frame-stats"},
       std::nullopt,
       true,
       "",
       "",
       "",
       {},
       "",
       "a",
       4},
      {{"--replay", "a", "--replay-speed", "max"}, std::nullopt, false, "", "", "", {}, "", "a", 0},
      {{"--replay", "a", "--replay-speed", "3"}, 2, false, "", "speed '3' is none of"},
      {{"--replay", "a", "--replay-speed", "0"}, 2, false, "", "speed '0'"},
      {{"--replay", "a", "--replay-speed", "MAX"}, 2, false, "", "speed 'MAX'"},
      {{"--replay-speed", "2"}, 2, false, "", "give --replay too"},
      {{"--replay"}, 2, false, "", "replay"},
      {{"--replay="}, 2, false, "", "needs the replay file"},
      {{"--replay", "a", "--verify", "a"}, 2, false, "", "cannot go together"},
      {{"--replay", "a", "--seed", "1"}, 2, false, "", "recorded seeds"},
      {{"--help"}, 0, false, "--replay-speed <speed>", ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE("arguments: " + line);
    const CommandLine command = Parse(c.args);
    EXPECT_EQ(command.exitStatus, c.exitStatus);
    EXPECT_EQ(command.options.frameStats, c.frameStats);
    EXPECT_EQ(command.options.language.toStdString(), c.language);
    EXPECT_EQ(command.options.seed, c.seed);
    EXPECT_EQ(command.options.verify.toStdString(), c.verify);
    EXPECT_EQ(command.options.replay.toStdString(), c.replay);
    EXPECT_EQ(command.options.replaySpeed, c.replaySpeed);
    EXPECT_NE(command.output.toStdString().find(c.outputHas), std::string::npos)
        << command.output.toStdString();
    EXPECT_NE(command.error.toStdString().find(c.errorHas), std::string::npos)
        << command.error.toStdString();
    EXPECT_EQ(command.output.isEmpty(), c.outputHas.empty());
    EXPECT_EQ(command.error.isEmpty(), c.errorHas.empty());
    // Every complaint reads alike: the program's name, then a sentence.
    if (!command.error.isEmpty()) {
      EXPECT_TRUE(command.error.startsWith(QStringLiteral("torvane: "))) << line;
      EXPECT_TRUE(command.error.at(9).isUpper()) << command.error.toStdString();
    }
  }
}

// What a file manager or a thumbnailer asks, and a game that keeps no replay.
TEST(CommandLineTest, AFileNamedOnItsOwnIsAReplayAThumbnailNeedsThreeArgumentsNoRecordIsForAGame) {
  struct DesktopCase {
    std::vector<const char*> args;
    std::optional<int> exitStatus;
    std::string errorHas = {};
    std::string replay = {};
    std::optional<ThumbnailRequest> thumbnail = {};
    bool noRecord = false;
  };
  const std::vector<DesktopCase> cases = {
      {{"/home/ann/games/a b.tvr"}, std::nullopt, "", "/home/ann/games/a b.tvr"},
      {{"last"}, std::nullopt, "", "./last"},  // a file, not the newest game kept
      {{"--", "-odd.tvr"}, std::nullopt, "", "-odd.tvr"},
      {{"a.tvr", "--replay-speed", "2"}, std::nullopt, "", "a.tvr"},
      {{""}, 2, "Unexpected argument ''"},
      {{"a.tvr", "--replay", "b.tvr"}, 2, "Unexpected argument 'a.tvr'"},
      {{"a.tvr", "--verify", "b.tvr"}, 2, "Unexpected argument 'a.tvr'"},
      {{"a.tvr", "--seed", "3"}, 2, "recorded seeds"},
      {{"--thumbnail", "in.tvr", "out.png", "256"},
       std::nullopt,
       "",
       "",
       ThumbnailRequest{"in.tvr", "out.png", 256}},
      {{"--thumbnail=in.tvr", "/tmp/o.png", "1"},
       std::nullopt,
       "",
       "",
       ThumbnailRequest{"in.tvr", "/tmp/o.png", 1}},
      {{"--thumbnail", "in.tvr", "out.png"},
       2,
       "needs the replay, the picture to write and its size"},
      {{"--thumbnail", "in.tvr"}, 2, "--thumbnail IN.tvr OUT.png SIZE"},
      {{"--thumbnail", "in.tvr", "", "64"}, 2, "needs the replay"},
      {{"--thumbnail", "in.tvr", "out.png", "256", "x"}, 2, "Unexpected argument 'x'"},
      {{"--thumbnail", "in.tvr", "out.png", "0"}, 2, "size '0' is no whole number"},
      {{"--thumbnail", "in.tvr", "out.png", "-5"}, 2, "Unknown option '5'"},
      {{"--thumbnail", "in.tvr", "out.png", "big"}, 2, "size 'big'"},
      {{"--thumbnail", "in.tvr", "out.png", "64", "--replay", "a"}, 2, "neither --replay"},
      {{"--thumbnail", "in.tvr", "out.png", "64", "--verify", "a"}, 2, "neither --replay"},
      {{"--thumbnail", "in.tvr", "out.png", "64", "--seed", "1"}, 2, "recorded seeds"},
      {{"--thumbnail", "in.tvr", "out.png", "64", "--replay-speed", "2"}, 2, "give --replay"},
      {{"--no-record"}, std::nullopt, "", "", {}, true},
      {{"--no-record", "--seed", "5", "--frame-stats"}, std::nullopt, "", "", {}, true},
      {{"--no-record", "a.tvr"}, 2, "A replay records nothing"},
      {{"--no-record", "--replay", "last"}, 2, "A replay records nothing"},
      {{"--no-record", "--verify", "a.tvr"}, 2, "A replay records nothing"},
      {{"--no-record", "--thumbnail", "a.tvr", "o.png", "9"}, 2, "A replay records nothing"},
  };
  for (const DesktopCase& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE("arguments: " + line);
    const CommandLine command = Parse(c.args);
    EXPECT_EQ(command.exitStatus, c.exitStatus);
    EXPECT_NE(command.error.toStdString().find(c.errorHas), std::string::npos)
        << command.error.toStdString();
    EXPECT_EQ(command.error.isEmpty(), c.errorHas.empty());
    if (command.exitStatus) continue;
    EXPECT_EQ(command.options.replay.toStdString(), c.replay);
    EXPECT_EQ(command.options.noRecord, c.noRecord);
    ASSERT_EQ(command.options.thumbnail.has_value(), c.thumbnail.has_value());
    if (c.thumbnail) {
      EXPECT_EQ(command.options.thumbnail->replay, c.thumbnail->replay);
      EXPECT_EQ(command.options.thumbnail->picture, c.thumbnail->picture);
      EXPECT_EQ(command.options.thumbnail->size, c.thumbnail->size);
    }
  }
}

TEST(CommandLineTest, ErrorPointsToTheHelpAndHelpHidesQtsOwnOptions) {
  const CommandLine error = Parse({"--bogus"});
  EXPECT_TRUE(error.error.endsWith(QStringLiteral("Try 'torvane --help' for more information.\n")));
  const QString help = Parse({"--help"}).output;
  EXPECT_FALSE(help.contains(QStringLiteral("libexec")));
  EXPECT_FALSE(help.contains(QStringLiteral("platform")));
  EXPECT_FALSE(help.contains(QStringLiteral("help-all")));
}

// The help prints each option of the table with its description, whole: the manual pages
// say the same.
TEST(CommandLineTest, HelpDescribesEveryOptionOfTheTable) {
  const QString help = Parse({"--help"}).output.simplified();
  const QString languages = GameLanguages().join(QStringLiteral(", "));
  for (const ProgramOption& option : kProgramOptions) {
    const QString names = QString::fromUtf8(option.names.data(), option.names.size());
    SCOPED_TRACE(names.toStdString());
    const QString description =
        QString::fromUtf8(option.description.data(), option.description.size())
            .replace(QStringLiteral("%1"), languages);
    const QString longName = QStringLiteral("--") + names.split(QLatin1Char(',')).last();
    EXPECT_EQ(help.contains(longName), !option.qt);
    EXPECT_EQ(help.contains(description), !option.qt) << description.toStdString();
  }
}

TEST(CommandLineTest, WithoutADisplayTheGameSaysSoInOneLineInsteadOfStarting) {
  struct DisplayCase {
    std::vector<const char*> args;
    std::vector<std::pair<const char*, const char*>> environment;
    bool starts;
  };
  const std::vector<DisplayCase> cases = {
      {{}, {}, false},
      {{}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
      {{}, {{"QT_QPA_PLATFORM", "xcb"}}, false},
      {{}, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
      {{"-platform", "wayland-egl"}, {{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {{"--frame-stats"}, {}, false},
      {{}, {{"DISPLAY", ":0"}}, true},
      {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{"-display", ":1"}, {}, true},
      {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {{}, {{"QT_QPA_PLATFORM", "wayland;vnc:size=800x600"}}, true},
      {{"-platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}, true},
      {{"--version"}, {}, true},             // answers without a display
      {{"--verify", "game.tvr"}, {}, true},  // a check needs no display
      {{"--verify", "game.tvr"}, {{"QT_QPA_PLATFORM", "xcb"}}, true},
      {{"--thumbnail", "game.tvr", "game.png", "128"}, {}, true},  // nor does a picture
      {{"game.tvr"}, {}, false},                                   // a replay's window does
      {{"--export", "game.tvr", "game.webm"}, {}, true},
  };
  for (const DisplayCase& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    QProcessEnvironment environment;
    for (const auto& [name, value] : c.environment) {
      environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
      line += std::string(name) + "=" + value + " ";
    }
    SCOPED_TRACE(line);
    const CommandLine parsed = Parse(c.args);
    const CommandLine command = RequireDisplay(parsed, environment);
    if (c.starts) {
      EXPECT_EQ(command.exitStatus, parsed.exitStatus);
      EXPECT_EQ(command.error, parsed.error);
      continue;
    }
    EXPECT_EQ(command.exitStatus, kNoDisplayStatus);
    EXPECT_EQ(command.output, QString());
    EXPECT_TRUE(command.error.startsWith(QStringLiteral("torvane: No display found")))
        << command.error.toStdString();
    EXPECT_EQ(command.error.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(command.error.endsWith(QLatin1Char('\n')));
  }
}

TEST(CommandLineTest, ExportTakesTheReplayThenTheVideoAndAWholeScale) {
  struct ExportCase {
    std::vector<const char*> args;
    std::optional<int> exitStatus;  // none: the export starts
    std::string replay;
    std::string video;
    int scale;
    std::string errorHas;
  };
  const std::vector<ExportCase> cases = {
      {{"--export", "a b.tvr", "out.webm"}, std::nullopt, "a b.tvr", "out.webm", 2, ""},
      {{"out.webm", "--export", "last"}, std::nullopt, "last", "out.webm", 2, ""},
      {{"--export=a.tvr", "v.webm", "--export-scale", "1"}, std::nullopt, "a.tvr", "v.webm", 1, ""},
      {{"--export", "a.tvr", "v.webm", "--export-scale=8"}, std::nullopt, "a.tvr", "v.webm", 8, ""},
      {{"--export", "a.tvr"}, 2, "", "", 2, "needs the replay file and the video file"},
      {{"--export", "", "v.webm"}, 2, "", "", 2, "needs the replay file and the video file"},
      {{"--export"}, 2, "", "", 2, "export"},
      {{"--export", "a.tvr", "v.webm", "more"}, 2, "", "", 2, "Unexpected argument 'more'"},
      {{"--export", "a.tvr", "v.webm", "--export-scale", "0"}, 2, "", "", 2, "scale '0'"},
      {{"--export", "a.tvr", "v.webm", "--export-scale", "9"}, 2, "", "", 2, "from 1 to 8"},
      {{"--export", "a.tvr", "v.webm", "--export-scale", "1.5"}, 2, "", "", 2, "scale '1.5'"},
      {{"--export-scale", "2"}, 2, "", "", 2, "give --export too"},
      {{"--export", "a.tvr", "v.webm", "--replay", "a.tvr"}, 2, "", "", 2, "neither --replay"},
      {{"--export", "a.tvr", "v.webm", "--verify", "a.tvr"}, 2, "", "", 2, "nor --verify"},
      {{"--export", "a.tvr", "v.webm", "--seed", "1"}, 2, "", "", 2, "recorded seeds"},
  };
  for (const ExportCase& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE("arguments: " + line);
    const CommandLine command = Parse(c.args);
    EXPECT_EQ(command.exitStatus, c.exitStatus);
    EXPECT_EQ(command.options.exportReplay.toStdString(), c.replay);
    EXPECT_EQ(command.options.exportTo.toStdString(), c.video);
    EXPECT_EQ(command.options.exportScale, c.scale);
    EXPECT_NE(command.error.toStdString().find(c.errorHas), std::string::npos)
        << command.error.toStdString();
    if (!c.exitStatus) continue;
    EXPECT_TRUE(command.error.startsWith(QStringLiteral("torvane: "))) << line;
    EXPECT_TRUE(command.error.at(9).isUpper()) << command.error.toStdString();
  }
  const QString help = Parse({"--help"}).output;
  EXPECT_TRUE(help.contains(QStringLiteral("--export <file>")));
  EXPECT_TRUE(help.contains(QStringLiteral("--export-scale <n>")));
}

TEST(CommandLineTest, ArgumentsKeepNonAsciiNames) {
  const char* argv[] = {"torvane", "--frame-stats", "名字"};
  const QStringList args = ArgumentsOf(3, argv);
  ASSERT_EQ(args.size(), 3);
  EXPECT_EQ(args[2], QStringLiteral("名字"));
}

}  // namespace
}  // namespace torvane
