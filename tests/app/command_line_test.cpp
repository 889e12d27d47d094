// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/language.h"
#include "app/program_options.h"
#include "replay/export_scale.h"
#include "replay/replay_player.h"
#include "store/file_name_bytes.h"

namespace torvane {
namespace {

// What a command line comes to: the run mode and what it starts with, or an answer (an exit
// status, with words its output or error holds).
struct Outcome {
  // Check compares these fields only when exitStatus is empty; an answered or refused line is
  // judged by its status and its two texts alone, whatever its options hold.
  std::optional<int> exitStatus = {};  // none: it starts
  // Both texts are searched for as substrings, and an empty one always matches at position 0, so
  // Check's emptiness comparison is what makes an empty outputHas or errorHas demand that the
  // stream stay empty.
  std::string outputHas = {};
  std::string errorHas = {};
  // The defaults are what a bare command line should give: a new game with no switches. A case
  // written as {} therefore expects exactly that, and a case that names one field expects every
  // other field at its default.
  RunMode mode = RunMode::kPlay;
  bool frameStats = false;
  std::string language = {};
  std::optional<uint32_t> seed = {};
  std::string replay = {};
  // A speed of 0 is what "--replay-speed max" comes to, so the default of 1 is distinct from the
  // fastest speed.
  double replaySpeed = 1;
  std::string verify = {};
  std::optional<ThumbnailRequest> thumbnail = {};
  bool noRecord = false;
  std::string exportReplay = {};
  std::string exportTo = {};
  // Only the export cases set a scale; every other line must leave the parser's default in place.
  int exportScale = kDefaultExportScale;
  std::string joinServer = {};
  std::string joinName = {};
  std::string submit = {};
};

// An answer ends with status 0, and its words must appear in the output while the error stays
// empty, because errorHas keeps its empty default.
Outcome Answered(std::string outputHas) {
  return {.exitStatus = 0, .outputHas = std::move(outputHas)};
}

// A refusal ends with the usage-error status. Its words must appear in the error, and the output
// must be empty.
Outcome Refused(std::string errorHas) {
  return {.exitStatus = kUsageErrorStatus, .errorHas = std::move(errorHas)};
}

// Each case is one command line and what it should come to. The SCOPED_TRACE in Check prints the
// arguments of any case that fails.
struct Case {
  std::vector<const char*> args;  // after the program's name
  Outcome outcome;
};

// The parser gets a full program path as its first argument, the way argv[0] arrives. A later test
// uses that path to check that the help never prints it.
CommandLine Parse(const std::vector<const char*>& args) {
  QStringList arguments{QStringLiteral("/usr/libexec/torvane/torvane")};
  for (const char* a : args) arguments << QString::fromUtf8(a);
  return ParseCommandLine(arguments);
}

// Used only to label traces. Each argument is followed by a space, so an empty list gives an empty
// line and {""} gives a single space.
std::string Line(const std::vector<const char*>& args) {
  std::string line;
  for (const char* a : args) line += std::string(a) + " ";
  return line;
}

// Each case is parsed on its own, and an EXPECT failure is reported without stopping the loop.
// Only the ASSERT on the thumbnail's presence ends Check, and every case after it then goes
// unchecked.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("arguments: " + Line(c.args));
    const Outcome& want = c.outcome;
    const CommandLine command = Parse(c.args);
    EXPECT_EQ(command.exitStatus, want.exitStatus);
    EXPECT_NE(command.output.toStdString().find(want.outputHas), std::string::npos)
        << command.output.toStdString();
    EXPECT_NE(command.error.toStdString().find(want.errorHas), std::string::npos)
        << command.error.toStdString();
    EXPECT_EQ(command.output.isEmpty(), want.outputHas.empty());
    EXPECT_EQ(command.error.isEmpty(), want.errorHas.empty());
    // Every complaint reads alike: the program's name, then a sentence.
    if (!command.error.isEmpty()) {
      EXPECT_TRUE(command.error.startsWith(QStringLiteral("torvane: ")));
      // Position 9 is the first character after "torvane: ", which is 7 letters plus a colon and a
      // space. The sentence must begin with a capital there.
      EXPECT_TRUE(command.error.at(9).isUpper()) << command.error.toStdString();
    }
    if (command.exitStatus) continue;
    const CommandLineOptions& got = command.options;
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.frameStats, want.frameStats);
    EXPECT_EQ(got.language.toStdString(), want.language);
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.replay.toStdString(), want.replay);
    EXPECT_EQ(got.replaySpeed, want.replaySpeed);
    EXPECT_EQ(got.verify.toStdString(), want.verify);
    // ASSERT returns from Check on a mismatch, so the dereferences below never reach an empty
    // optional.
    ASSERT_EQ(got.thumbnail.has_value(), want.thumbnail.has_value());
    if (want.thumbnail) {
      EXPECT_EQ(got.thumbnail->replay, want.thumbnail->replay);
      EXPECT_EQ(got.thumbnail->picture, want.thumbnail->picture);
      EXPECT_EQ(got.thumbnail->size, want.thumbnail->size);
    }
    EXPECT_EQ(got.noRecord, want.noRecord);
    EXPECT_EQ(got.exportReplay.toStdString(), want.exportReplay);
    EXPECT_EQ(got.exportTo.toStdString(), want.exportTo);
    EXPECT_EQ(got.exportScale, want.exportScale);
    EXPECT_EQ(got.joinServer.toStdString(), want.joinServer);
    EXPECT_EQ(got.joinName.toStdString(), want.joinName);
    EXPECT_EQ(got.submit.toStdString(), want.submit);
  }
}

// --join-online takes two values, the server and the name, in either its spaced or its '=' form.
// Either value being empty is refused, and so is a third word. --leave-online takes none, and the
// new-game switches are refused alongside these errands.
TEST(CommandLineTest, TheOnlineLeaderboardsErrandsTakeTheirValues) {
  Check({
      {{"--join-online", "https://example.org", "Ann Lee"},
       {.mode = RunMode::kJoinOnline, .joinServer = "https://example.org", .joinName = "Ann Lee"}},
      {{"--language", "en", "--join-online=http://127.0.0.1:8080", "Ann"},
       {.mode = RunMode::kJoinOnline,
        .language = "en",
        .joinServer = "http://127.0.0.1:8080",
        .joinName = "Ann"}},
      {{"--join-online", "https://example.org"},
       Refused("needs the server's address and the name")},
      {{"--join-online", "https://example.org", ""}, Refused("needs the server's address")},
      {{"--join-online", "", "Ann"}, Refused("needs the server's address")},
      {{"--join-online", "https://example.org", "Ann", "Lee"},
       Refused("Unexpected argument 'Lee'")},
      {{"--submit", "last"}, {.mode = RunMode::kSubmit, .submit = "last"}},
      {{"--submit", "replays/a b.tvr"}, {.mode = RunMode::kSubmit, .submit = "replays/a b.tvr"}},
      {{"--submit"}, Refused("submit")},
      {{"--submit", ""}, Refused("needs the replay file to send")},
      {{"--submit", "a.tvr", "b.tvr"}, Refused("Unexpected argument 'b.tvr'")},
      {{"--leave-online"}, {.mode = RunMode::kLeaveOnline}},
      {{"--leave-online", "now"}, Refused("Unexpected argument 'now'")},
      {{"--leave-online", "--seed", "3"}, Refused("--seed is for a new game")},
      {{"--submit", "a.tvr", "--no-record"}, Refused("--no-record is for a new game")},
      {{"--help"}, Answered("--join-online <url>")},
      {{"--help"}, Answered("--leave-online")},
  });
}

// Qt's own -platform and -display are accepted with their values and change no option. A mistake
// outranks --help, a seed must fit in 32 bits unsigned (4294967295 is taken, 4294967296 is not),
// and "--" makes every later word a plain argument, --help included.
TEST(CommandLineTest, ANewGameTakesItsSwitchesAndAnswersHelpVersionAndMistakes) {
  Check({
      {{}, {}},
      {{"--frame-stats"}, {.frameStats = true}},
      {{"-platform", "wayland"}, {}},
      {{"--platform=xcb", "--frame-stats"}, {.frameStats = true}},
      {{"-display", ":1"}, {}},
      {{"--help"}, Answered("Usage: torvane [options] [file.tvr]\n")},
      {{"-h"}, Answered("--frame-stats")},
      {{"--frame-stats", "--help"}, Answered("--version")},
      {{"--replay", "a", "--verify", "b", "--help"}, Answered("--version")},
      {{"--version"}, Answered("Torvane 3.0\n")},
      {{"-v"}, Answered("Torvane 3.0\n")},
      {{"--bogus"}, Refused("torvane: Unknown option 'bogus'.")},
      {{"-x"}, Refused("Unknown option 'x'")},
      {{"--help", "--bogus"}, Refused("'bogus'")},
      {{"--frame-stats=yes"}, Refused("frame-stats")},
      {{"-platform"}, Refused("platform")},
      {{"a.tvr", "level2"}, Refused("torvane: Unexpected argument 'level2'.")},
      {{"--", "a.tvr", "--help"}, Refused("Unexpected argument '--help'")},
      {{"--language", "en"}, {.language = "en"}},
      {{"--language=zh_CN", "--frame-stats"}, {.frameStats = true, .language = "zh_CN"}},
      {{"--language", "fr"}, Refused("torvane: Unknown language 'fr'; choose one of zh_CN, en.")},
      {{"--language"}, Refused("language")},
      {{"--help"}, Answered("--language <language>")},
      {{"--seed", "0"}, {.seed = 0U}},
      {{"--seed=4294967295"}, {.seed = 4294967295U}},
      {{"--seed", "4294967296"}, Refused("torvane: The seed '4294967296' is no whole number")},
      {{"--seed", "-1"}, Refused("seed '-1'")},
      {{"--seed", "twelve"}, Refused("seed 'twelve'")},
      {{"--seed"}, Refused("seed")},
      {{"--help"}, Answered("--seed <number>")},
      {{"--no-record"}, {.noRecord = true}},
      {{"--no-record", "--seed", "5", "--frame-stats"},
       {.frameStats = true, .seed = 5U, .noRecord = true}},
  });
}

// A file named on its own picks replay mode as if --replay named it. A bare "last" becomes
// "./last", so it is read as a file in the current directory, while "--replay=last" keeps the
// word. Speeds are matched as spelled, so "2.0" and "MAX" are refused although 2 and max are
// taken.
TEST(CommandLineTest, AReplayIsNamedByAnOptionOrOnItsOwnAndPlaysAtOneOfItsSpeeds) {
  Check({
      {{"--replay", "a.tvr"}, {.mode = RunMode::kReplay, .replay = "a.tvr"}},
      {{"--replay=last", "--replay-speed", "0.5"},
       {.mode = RunMode::kReplay, .replay = "last", .replaySpeed = 0.5}},
      {{"--replay", "a", "--replay-speed", "4", "--frame-stats"},
       {.mode = RunMode::kReplay, .frameStats = true, .replay = "a", .replaySpeed = 4}},
      {{"--replay", "a", "--replay-speed", "max"},
       {.mode = RunMode::kReplay, .replay = "a", .replaySpeed = 0}},
      {{"--replay", "a", "--language", "en"},
       {.mode = RunMode::kReplay, .language = "en", .replay = "a"}},
      {{"--replay", "a", "--replay-speed", "3"},
       Refused("The replay speed '3' is none of 0.5, 1, 2, 4 and max.")},
      {{"--replay", "a", "--replay-speed", "0"}, Refused("speed '0'")},
      {{"--replay", "a", "--replay-speed", "MAX"}, Refused("speed 'MAX'")},
      {{"--replay", "a", "--replay-speed", "2.0"}, Refused("speed '2.0'")},
      {{"--replay-speed", "2"}, Refused("give --replay too")},
      {{"--replay"}, Refused("replay")},
      {{"--replay="}, Refused("needs the replay file")},
      {{"--help"}, Answered("--replay-speed <speed>")},
      // What a file manager's "Open With" gives: a file named on its own.
      {{"/home/ann/games/a b.tvr"},
       {.mode = RunMode::kReplay, .replay = "/home/ann/games/a b.tvr"}},
      {{"last"}, {.mode = RunMode::kReplay, .replay = "./last"}},  // a file, not the newest game
      {{"--", "-odd.tvr"}, {.mode = RunMode::kReplay, .replay = "-odd.tvr"}},
      {{"a.tvr", "--replay-speed", "2"},
       {.mode = RunMode::kReplay, .replay = "a.tvr", .replaySpeed = 2}},
      {{""}, Refused("Unexpected argument ''")},
      {{"a.tvr", "--replay", "b.tvr"}, Refused("Unexpected argument 'a.tvr'")},
      {{"a.tvr", "--verify", "b.tvr"}, Refused("Unexpected argument 'a.tvr'")},
      {{"a.tvr", "--seed", "3"}, Refused("recorded seeds")},
      {{"--no-record", "a.tvr"}, Refused("A replay records nothing")},
      {{"--verify", "replays/a b.tvr"}, {.mode = RunMode::kVerify, .verify = "replays/a b.tvr"}},
      {{"--verify"}, Refused("verify")},
      {{"--verify", ""}, Refused("The option --verify needs the replay file")},
      {{"--help"}, Answered("--verify <file>")},
  });
}

// The size must be a whole number of at least 1. "-5" is refused as the unknown option '5' because
// its leading dash reads as a short option, not as a negative size.
TEST(CommandLineTest, AThumbnailTakesTheReplayThePictureAndAWholeSize) {
  const auto thumbnail = [](const char* replay, const char* picture, int size) {
    return Outcome{.mode = RunMode::kThumbnail,
                   .thumbnail = ThumbnailRequest{replay, picture, size}};
  };
  Check({
      {{"--thumbnail", "in.tvr", "out.png", "256"}, thumbnail("in.tvr", "out.png", 256)},
      {{"--thumbnail=in.tvr", "/tmp/o.png", "1"}, thumbnail("in.tvr", "/tmp/o.png", 1)},
      {{"--thumbnail", "in.tvr", "out.png"},
       Refused("needs the replay, the picture to write and its size")},
      {{"--thumbnail", "in.tvr"}, Refused("--thumbnail IN.tvr OUT.png SIZE")},
      {{"--thumbnail", "in.tvr", "", "64"}, Refused("needs the replay")},
      {{"--thumbnail", "", "out.png", "64"}, Refused("needs the replay")},
      {{"--thumbnail", "in.tvr", "out.png", "256", "x"}, Refused("Unexpected argument 'x'")},
      {{"--thumbnail", "in.tvr", "out.png", "0"}, Refused("size '0' is no whole number")},
      {{"--thumbnail", "in.tvr", "out.png", "-5"}, Refused("Unknown option '5'")},
      {{"--thumbnail", "in.tvr", "out.png", "big"}, Refused("size 'big'")},
  });
}

// --export takes the replay, and the video can be the next word or a plain argument given
// anywhere: in "out.webm --export last", out.webm becomes the video. The scale runs from 1 to 8,
// and a fraction is refused.
TEST(CommandLineTest, ExportTakesTheReplayThenTheVideoAndAWholeScale) {
  const auto video = [](const char* replay, const char* to, int scale) {
    return Outcome{
        .mode = RunMode::kExport, .exportReplay = replay, .exportTo = to, .exportScale = scale};
  };
  Check({
      {{"--export", "a b.tvr", "out.webm"}, video("a b.tvr", "out.webm", kDefaultExportScale)},
      {{"out.webm", "--export", "last"}, video("last", "out.webm", kDefaultExportScale)},
      {{"--export=a.tvr", "v.webm", "--export-scale", "1"}, video("a.tvr", "v.webm", 1)},
      {{"--export", "a.tvr", "v.webm", "--export-scale=8"}, video("a.tvr", "v.webm", 8)},
      {{"--export", "a.tvr"}, Refused("needs the replay file and the video file")},
      {{"--export", "", "v.webm"}, Refused("needs the replay file and the video file")},
      {{"--export", "a.tvr", ""}, Refused("needs the replay file and the video file")},
      {{"--export"}, Refused("export")},
      {{"--export", "a.tvr", "v.webm", "more"}, Refused("Unexpected argument 'more'")},
      {{"--export", "a.tvr", "v.webm", "--export-scale", "0"}, Refused("scale '0'")},
      {{"--export", "a.tvr", "v.webm", "--export-scale", "9"},
       Refused("The video scale '9' is no whole number from 1 to 8.")},
      {{"--export", "a.tvr", "v.webm", "--export-scale", "1.5"}, Refused("scale '1.5'")},
      {{"--export-scale", "2"}, Refused("give --export too")},
      {{"--help"}, Answered("--export <file>")},
      {{"--help"}, Answered("--export-scale <n>")},
  });
}

// Each option that picks a run mode refuses the others that pick one; each other option
// goes with the modes the table lists and is refused, with its own words, in the rest.
TEST(CommandLineTest, EveryOptionGoesWithTheRunModesOfTheTableOnly) {
  // One shortest valid line for each run mode. Play needs no arguments, and the thumbnail's size
  // of 9 is simply a valid whole number.
  const std::map<RunMode, std::vector<const char*>> modes = {
      {RunMode::kPlay, {}},
      {RunMode::kReplay, {"--replay", "a.tvr"}},
      {RunMode::kVerify, {"--verify", "a.tvr"}},
      {RunMode::kThumbnail, {"--thumbnail", "a.tvr", "o.png", "9"}},
      {RunMode::kExport, {"--export", "a.tvr", "v.webm"}},
      {RunMode::kJoinOnline, {"--join-online", "https://example.org", "Ann"}},
      {RunMode::kSubmit, {"--submit", "a.tvr"}},
      {RunMode::kLeaveOnline, {"--leave-online"}},
  };
  // One valid way to give each option that picks no mode. The ASSERT below makes a new option of
  // the table fail until it gets an entry here.
  const std::map<OptionId, std::vector<const char*>> given = {
      {OptionId::kFrameStats, {"--frame-stats"}},        {OptionId::kSeed, {"--seed", "7"}},
      {OptionId::kReplaySpeed, {"--replay-speed", "2"}}, {OptionId::kNoRecord, {"--no-record"}},
      {OptionId::kExportScale, {"--export-scale", "3"}}, {OptionId::kLanguage, {"--language=en"}},
      {OptionId::kPlatform, {"-platform", "xcb"}},       {OptionId::kDisplay, {"-display", ":1"}},
  };
  for (const ProgramOption& option : kProgramOptions) {
    SCOPED_TRACE(std::string(option.names));
    // A mode-picking option must reach its own mode from its line in the map, and joined with any
    // other mode's line it must be refused with "cannot go together".
    if (option.picks) {
      // A switch that picks a mode needs nothing.
      EXPECT_EQ(option.needs.empty(), option.value.empty());
      EXPECT_EQ(Parse(modes.at(*option.picks)).options.mode, *option.picks);
      for (const ProgramOption& other : kProgramOptions) {
        // Options that pick no mode are passed over here, and so is the option itself: pairing it
        // with its own line would test a repeat, not a clash.
        if (!other.picks || &other == &option) continue;
        std::vector<const char*> args = modes.at(*option.picks);
        args.insert(args.end(), modes.at(*other.picks).begin(), modes.at(*other.picks).end());
        SCOPED_TRACE(Line(args));
        EXPECT_TRUE(Parse(args).error.contains(QStringLiteral("cannot go together")));
      }
      continue;
    }
    // Help and version answer on any line and start no mode, so they have no row of allowed modes
    // to test.
    if (option.id == OptionId::kHelp || option.id == OptionId::kVersion) continue;
    // An option allowed in every mode never needs refusal words, and any other option must have
    // them.
    EXPECT_EQ(option.modes == kEveryMode, option.elsewhere.empty());
    ASSERT_TRUE(given.contains(option.id)) << "a value to give it with";
    for (const auto& [mode, line] : modes) {
      std::vector<const char*> args = line;
      args.insert(args.end(), given.at(option.id).begin(), given.at(option.id).end());
      SCOPED_TRACE(Line(args));
      const CommandLine command = Parse(args);
      // Modes(mode) is the mode's bit. When that bit is set in the option's mask the line must
      // start in that mode; otherwise it must be refused with the option's own wording.
      if (option.modes & Modes(mode)) {
        EXPECT_EQ(command.exitStatus, std::nullopt) << command.error.toStdString();
        EXPECT_EQ(command.options.mode, mode);
      } else {
        EXPECT_EQ(command.exitStatus, kUsageErrorStatus);
        EXPECT_TRUE(command.error.contains(QString::fromUtf8(
            option.elsewhere.data(), static_cast<qsizetype>(option.elsewhere.size()))))
            << command.error.toStdString();
      }
    }
  }
}

// A mistake ends by pointing to --help. The help leaves out the libexec path given as the
// program's name, Qt's platform option and Qt's help-all.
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
  // simplified() folds line breaks and runs of spaces into single spaces, so a description that
  // the help wraps over several lines still matches as one string.
  const QString help = Parse({"--help"}).output.simplified();
  const QString languages = GameLanguages().join(QStringLiteral(", "));
  for (const ProgramOption& option : kProgramOptions) {
    const QString names = QString::fromUtf8(option.names.data(), option.names.size());
    SCOPED_TRACE(names.toStdString());
    const QString description =
        QString::fromUtf8(option.description.data(), option.description.size())
            .replace(QStringLiteral("%1"), languages);
    // The long name is taken as the part after the last comma of the names, with "--" put before
    // it.
    const QString longName = QStringLiteral("--") + names.split(QLatin1Char(',')).last();
    // Options marked qt belong to Qt and must appear nowhere in the help, neither by name nor by
    // description. Every other option must appear with both.
    EXPECT_EQ(help.contains(longName), !option.qt);
    EXPECT_EQ(help.contains(description), !option.qt) << description.toStdString();
  }
}

// The descriptions name the speeds and the scales the parser takes, as they are.
TEST(CommandLineTest, HelpNamesTheReplaySpeedsAndTheVideoScalesTaken) {
  const QString help = Parse({"--help"}).output.simplified();
  QStringList speeds;
  // Every speed the player accepts is written as QString::number gives it, and the last one is
  // held back to be joined with " or " as the help words it.
  for (const double speed : ReplayPlayer::kSpeeds) speeds << QString::number(speed);
  const QString last = speeds.takeLast();
  EXPECT_TRUE(help.contains(speeds.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last))
      << help.toStdString();
  // The export scale's range and its default are read from the same constants the parser uses, so
  // the help cannot drift from what is accepted.
  EXPECT_TRUE(help.contains(QStringLiteral("%1 to %2, %3 by default")
                                .arg(kSmallestExportScale)
                                .arg(kLargestExportScale)
                                .arg(kDefaultExportScale)));
}

TEST(CommandLineTest, WithoutADisplayTheGameSaysSoInOneLineInsteadOfStarting) {
  struct DisplayCase {
    std::vector<const char*> args;
    std::vector<std::pair<const char*, const char*>> environment;
    bool starts;
  };
  // A new game or a replay window needs DISPLAY, WAYLAND_DISPLAY, -display, or a platform that
  // needs no display. Judging by these cases, -platform outranks QT_QPA_PLATFORM, and a list of
  // platforms starts when any entry in it (such as vnc) needs none. Version, verify, thumbnail and
  // export start without a display.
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
    std::string line = Line(c.args);
    // The environment begins empty and gets only the case's variables, so the machine's own
    // display never shows through.
    QProcessEnvironment environment;
    for (const auto& [name, value] : c.environment) {
      environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
      line += std::string(name) + "=" + value + " ";
    }
    SCOPED_TRACE(line);
    const CommandLine parsed = Parse(c.args);
    const CommandLine command = RequireDisplay(parsed, environment);
    // When a start is allowed, RequireDisplay must pass the parse's status and error through
    // unchanged.
    if (c.starts) {
      EXPECT_EQ(command.exitStatus, parsed.exitStatus);
      EXPECT_EQ(command.error, parsed.error);
      continue;
    }
    EXPECT_EQ(command.exitStatus, kNoDisplayStatus);
    EXPECT_EQ(command.output, QString());
    EXPECT_TRUE(command.error.startsWith(QStringLiteral("torvane: No display found")))
        << command.error.toStdString();
    // The complaint is exactly one line: a single newline, and that newline at the end.
    EXPECT_EQ(command.error.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(command.error.endsWith(QLatin1Char('\n')));
  }
}

// Non-ASCII arguments that are valid UTF-8 reach the parser as the same characters.
TEST(CommandLineTest, ArgumentsKeepNonAsciiNames) {
  const char* argv[] = {"torvane", "--frame-stats", "名字"};
  const QStringList args = ArgumentsOf(3, argv);
  ASSERT_EQ(args.size(), 3);
  EXPECT_EQ(args[2], QStringLiteral("名字"));
}

// A file's name that is no UTF-8 reaches the run mode as the bytes it was.
TEST(CommandLineTest, AFileNamedInOtherBytesKeepsThem) {
  // The \xE9 bytes stand alone, so these names are not UTF-8. EncodeFileName must give back the
  // very bytes the shell passed, so the right files are opened.
  const char* argv[] = {"torvane", "--export", "r\xE9plique.tvr", "vid\xE9o.webm"};
  const CommandLine command = ParseCommandLine(ArgumentsOf(4, argv));
  ASSERT_EQ(command.exitStatus, std::nullopt) << command.error.toStdString();
  EXPECT_EQ(EncodeFileName(command.options.exportReplay), QByteArray("r\xE9plique.tvr"));
  EXPECT_EQ(EncodeFileName(command.options.exportTo), QByteArray("vid\xE9o.webm"));
}

}  // namespace
}  // namespace torvane
