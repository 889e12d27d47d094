// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/language.h"
#include "app/program_options.h"
#include "build_config.h"
#include "replay/replay_player.h"
#include "store/file_name_bytes.h"

namespace torvane {
namespace {

const QString kProgram = QStringLiteral(TORVANE_PROGRAM);

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

CommandLine Ending(int status, QString output, QString error) {
  CommandLine command;
  command.exitStatus = status;
  command.output = std::move(output);
  command.error = std::move(error);
  return command;
}

CommandLine UsageError(const QString& message) {
  return Ending(kUsageErrorStatus, {},
                kProgram + QStringLiteral(": ") + message +
                    QStringLiteral("\nTry '%1 --help' for more information.\n").arg(kProgram));
}

CommandLine UsageError(std::string_view message) {
  return UsageError(Text(message));
}

CommandLine Unexpected(const QString& argument) {
  return UsageError(QStringLiteral("Unexpected argument '%1'.").arg(argument));
}

// An option's long name, as the parser knows it: "replay".
QString LongName(const ProgramOption& option) {
  return Text(option.names).split(QLatin1Char(',')).last();
}

QString Flag(const ProgramOption& option) {
  return QStringLiteral("--") + LongName(option);
}

// The options given, asked for by what they are.
class GivenOptions {
 public:
  explicit GivenOptions(const QCommandLineParser& parser) : parser_(parser) {}
  bool operator()(OptionId id) const { return parser_.isSet(LongName(OptionOf(id))); }
  QString Value(OptionId id) const { return parser_.value(LongName(OptionOf(id))); }

 private:
  const QCommandLineParser& parser_;
};

const QString kFastest = QStringLiteral("max");

// A replay's speed as typed: one the window steps through ("0.5"), or "max", 0, for as fast
// as it goes.
std::optional<double> ReplaySpeedOf(const QString& text) {
  if (text == kFastest) return 0.0;
  for (const double speed : ReplayPlayer::kSpeeds)
    if (text == QString::number(speed)) return speed;
  return std::nullopt;
}

QString ReplaySpeedsText() {
  QStringList speeds;
  for (const double speed : ReplayPlayer::kSpeeds) speeds << QString::number(speed);
  return speeds.join(QStringLiteral(", ")) + QStringLiteral(" and ") + kFastest;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Steer a warship, drop depth charges on the submarines below and survive "
                     "the bombers above."));
  // Qt's own options are single-dash words (-platform wayland); the window system layer
  // reads them itself later, so they only need to be let through here.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QStringList languages = GameLanguages();
  for (const ProgramOption& described : kProgramOptions) {
    QCommandLineOption option(
        Text(described.names).split(QLatin1Char(',')),
        Text(described.description)
            .replace(QStringLiteral("%1"), languages.join(QStringLiteral(", "))),
        Text(described.value));
    if (described.qt) option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  parser.addPositionalArgument(
      QStringLiteral("file.tvr"),
      QStringLiteral("A replay to play in the window, as --replay <file> plays it (what a file "
                     "manager opens a replay with)."),
      QStringLiteral("[file.tvr]"));
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  const GivenOptions given(parser);

  if (given(OptionId::kHelp)) {
    // Qt names the program by the path it was started from; the launcher's name is the
    // one a player types.
    QString text = parser.helpText();
    text.replace(0, text.indexOf(QLatin1Char('\n')),
                 QStringLiteral("Usage: %1 [options] [file.tvr]").arg(kProgram));
    return Ending(0, text, {});
  }
  if (given(OptionId::kVersion))
    return Ending(0, QStringLiteral("Torvane %1\n").arg(QStringLiteral(TORVANE_VERSION)), {});

  // The run mode is the one an option picks, else a new game's; a file named on its own is
  // a replay to play (what a file manager's "Open With" gives).
  const ProgramOption* picked = nullptr;
  for (const ProgramOption& option : kProgramOptions) {
    if (!option.picks || !given(option.id)) continue;
    if (picked)
      return UsageError(QStringLiteral("The options %1 and %2 cannot go together.")
                            .arg(Flag(*picked), Flag(option)));
    picked = &option;
  }
  const QStringList positional = parser.positionalArguments();
  const qsizetype allowed = picked ? picked->arguments : 1;
  if (positional.size() > allowed) return Unexpected(positional.at(allowed));
  CommandLine command;
  CommandLineOptions& options = command.options;
  if (picked) {
    if ((!picked->value.empty() && given.Value(picked->id).isEmpty()) ||
        positional.size() < allowed || positional.contains(QString()))
      return UsageError(picked->needs);
    options.mode = *picked->picks;
  } else if (!positional.isEmpty()) {
    if (positional.first().isEmpty()) return Unexpected({});
    options.mode = RunMode::kReplay;
  }
  for (const ProgramOption& option : kProgramOptions)
    if (!option.picks && given(option.id) && (option.modes & Modes(options.mode)) == 0)
      return UsageError(option.elsewhere);

  options.frameStats = given(OptionId::kFrameStats);
  options.noRecord = given(OptionId::kNoRecord);
  if (given(OptionId::kLanguage)) {
    options.language = given.Value(OptionId::kLanguage);
    if (!languages.contains(options.language))
      return UsageError(QStringLiteral("Unknown language '%1'; choose one of %2.")
                            .arg(options.language, languages.join(QStringLiteral(", "))));
  }
  if (given(OptionId::kSeed)) {
    bool ok = false;
    const QString seed = given.Value(OptionId::kSeed);
    const uint value = seed.toUInt(&ok);
    if (!ok)
      return UsageError(
          QStringLiteral("The seed '%1' is no whole number from 0 to 4294967295.").arg(seed));
    options.seed = value;
  }
  if (given(OptionId::kReplaySpeed)) {
    const QString speed = given.Value(OptionId::kReplaySpeed);
    const std::optional<double> value = ReplaySpeedOf(speed);
    if (!value)
      return UsageError(
          QStringLiteral("The replay speed '%1' is none of %2.").arg(speed, ReplaySpeedsText()));
    options.replaySpeed = *value;
  }
  if (given(OptionId::kExportScale)) {
    bool ok = false;
    const QString scale = given.Value(OptionId::kExportScale);
    const int value = scale.toInt(&ok);
    if (!ok || value < kSmallestExportScale || value > kLargestExportScale)
      return UsageError(QStringLiteral("The video scale '%1' is no whole number from %2 to %3.")
                            .arg(scale)
                            .arg(kSmallestExportScale)
                            .arg(kLargestExportScale));
    options.exportScale = value;
  }
  switch (options.mode) {
    case RunMode::kPlay:
      break;
    case RunMode::kReplay:
      if (picked) {
        options.replay = given.Value(OptionId::kReplay);
      } else {
        // A file named on its own is a file, even one called "last".
        const QString& file = positional.first();
        options.replay = file == QStringLiteral("last") ? QStringLiteral("./last") : file;
      }
      break;
    case RunMode::kVerify:
      options.verify = given.Value(OptionId::kVerify);
      break;
    case RunMode::kThumbnail: {
      bool ok = false;
      const int size = positional.at(1).toInt(&ok);
      if (!ok || size < 1)
        return UsageError(
            QStringLiteral("The thumbnail's size '%1' is no whole number of pixels from 1 up.")
                .arg(positional.at(1)));
      options.thumbnail =
          ThumbnailRequest{given.Value(OptionId::kThumbnail), positional.at(0), size};
      break;
    }
    case RunMode::kExport:
      options.exportReplay = given.Value(OptionId::kExport);
      options.exportTo = positional.first();
      break;
    case RunMode::kJoinOnline:
      options.joinServer = given.Value(OptionId::kJoinOnline);
      options.joinName = positional.first();
      break;
    case RunMode::kSubmit:
      options.submit = given.Value(OptionId::kSubmit);
      break;
    case RunMode::kLeaveOnline:
      break;
  }
  options.platform = given.Value(OptionId::kPlatform);
  options.display = given.Value(OptionId::kDisplay);
  return command;
}

CommandLine RequireDisplay(CommandLine command, const QProcessEnvironment& environment) {
  // Checking a replay, drawing its picture, writing it as a video or the online
  // leaderboard's errands need no display at all.
  const RunMode mode = command.options.mode;
  if (command.exitStatus || (mode != RunMode::kPlay && mode != RunMode::kReplay) ||
      !command.options.display.isEmpty() ||
      !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
      !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
    return command;
  // Qt tries a list of window systems in turn ("wayland;xcb"), each with its options after
  // a colon; any one that needs no display may start.
  const QString platforms = command.options.platform.isEmpty()
                                ? environment.value(QStringLiteral("QT_QPA_PLATFORM"))
                                : command.options.platform;
  for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
    if (!name.isEmpty() && name != QStringLiteral("xcb") &&
        !name.startsWith(QStringLiteral("wayland")))
      return command;
  }
  return Ending(kNoDisplayStatus, {},
                kProgram + QStringLiteral(": No display found: neither DISPLAY nor "
                                          "WAYLAND_DISPLAY is set.\n"));
}

QStringList ArgumentsOf(int argc, const char* const* argv) {
  QStringList arguments;
  // A file's name may be any bytes: they come back as they were given.
  for (int i = 0; i < argc; ++i) arguments << DecodeFileName(argv[i]);
  return arguments;
}

void PrintAnswer(const CommandLine& command) {
  std::fputs(command.output.toLocal8Bit().constData(), stdout);
  std::fputs(command.error.toLocal8Bit().constData(), stderr);
  std::fflush(stdout);
}

}  // namespace torvane
