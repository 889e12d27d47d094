#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>
#include <string_view>

#include "app/language.h"
#include "app/program_options.h"
#include "build_config.h"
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
  const QString help = QStringLiteral("help");
  const QString version = QStringLiteral("version");
  const QString frameStats = QStringLiteral("frame-stats");
  const QString language = QStringLiteral("language");
  const QString seed = QStringLiteral("seed");
  const QString verify = QStringLiteral("verify");
  const QString replay = QStringLiteral("replay");
  const QString replaySpeed = QStringLiteral("replay-speed");
  const QString platform = QStringLiteral("platform");
  const QString display = QStringLiteral("display");

  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return UsageError(
        QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));

  if (parser.isSet(help)) {
    // Qt names the program by the path it was started from; the launcher's name is the
    // one a player types.
    QString text = parser.helpText();
    text.replace(0, text.indexOf(QLatin1Char('\n')),
                 QStringLiteral("Usage: %1 [options]").arg(kProgram));
    return Ending(0, text, {});
  }
  if (parser.isSet(version))
    return Ending(0, QStringLiteral("Torvane %1\n").arg(QStringLiteral(TORVANE_VERSION)), {});

  CommandLine command;
  command.options.frameStats = parser.isSet(frameStats);
  if (parser.isSet(language)) {
    command.options.language = parser.value(language);
    if (!languages.contains(command.options.language))
      return UsageError(QStringLiteral("Unknown language '%1'; choose one of %2.")
                            .arg(command.options.language, languages.join(QStringLiteral(", "))));
  }
  if (parser.isSet(seed)) {
    bool ok = false;
    const uint value = parser.value(seed).toUInt(&ok);
    if (!ok)
      return UsageError(QStringLiteral("The seed '%1' is no whole number from 0 to 4294967295.")
                            .arg(parser.value(seed)));
    command.options.seed = value;
  }
  command.options.verify = parser.value(verify);
  if (parser.isSet(verify) && command.options.verify.isEmpty())
    return UsageError(QStringLiteral("The option --verify needs the replay file to check."));
  command.options.replay = parser.value(replay);
  if (parser.isSet(replay) && command.options.replay.isEmpty())
    return UsageError(
        QStringLiteral("The option --replay needs the replay file to play, or \"last\"."));
  if (parser.isSet(replay) && parser.isSet(verify))
    return UsageError(QStringLiteral("The options --replay and --verify cannot go together."));
  if (parser.isSet(replay) && parser.isSet(seed))
    return UsageError(
        QStringLiteral("A replay plays its recorded seeds; --seed is for a new game."));
  if (parser.isSet(replaySpeed)) {
    if (!parser.isSet(replay))
      return UsageError(
          QStringLiteral("The option --replay-speed is for a replay: give --replay too."));
    const QString speed = parser.value(replaySpeed);
    const QStringList speeds = {QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("4")};
    if (speed == QStringLiteral("max"))
      command.options.replaySpeed = 0;
    else if (speeds.contains(speed))
      command.options.replaySpeed = speed.toDouble();
    else
      return UsageError(
          QStringLiteral("The replay speed '%1' is none of 0.5, 1, 2, 4 and max.").arg(speed));
  }
  command.options.platform = parser.value(platform);
  command.options.display = parser.value(display);
  return command;
}

CommandLine RequireDisplay(CommandLine command, const QProcessEnvironment& environment) {
  // Checking a replay needs no display at all.
  if (command.exitStatus || !command.options.verify.isEmpty() ||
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
