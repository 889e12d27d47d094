#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>

#include "app/language.h"
#include "build_config.h"

namespace torvane {
namespace {

const QString kProgram = QStringLiteral(TORVANE_PROGRAM);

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
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption frameStats(QStringLiteral("frame-stats"),
                                      QStringLiteral("Print frame statistics at exit."));
  const QStringList languages = GameLanguages();
  const QCommandLineOption language(
      QStringLiteral("language"),
      QStringLiteral("Speak <language> (%1) instead of the desktop's language.")
          .arg(languages.join(QStringLiteral(", "))),
      QStringLiteral("language"));
  const QCommandLineOption seed(
      QStringLiteral("seed"),
      QStringLiteral("Deal the game from seed <number> (0 to 4294967295) instead of the clock: "
                     "the same number deals the same game."),
      QStringLiteral("number"));
  const QCommandLineOption verify(
      QStringLiteral("verify"),
      QStringLiteral("Play the replay <file> again without a window, as fast as it goes, and "
                     "check it: prints frames, score, strength and the final state's hash; exit "
                     "status 0 when it plays as recorded, 1 when it does not, 2 for a file that "
                     "is no replay."),
      QStringLiteral("file"));
  const QCommandLineOption replay(
      QStringLiteral("replay"),
      QStringLiteral("Play the replay <file> in the window, at its recorded pace and with its "
                     "sounds; \"last\" plays the newest game kept. F3 pauses and resumes it."),
      QStringLiteral("file"));
  const QCommandLineOption replaySpeed(
      QStringLiteral("replay-speed"),
      QStringLiteral("Play the replay at <speed> times its pace: 0.5, 1, 2, 4, or max (as fast as "
                     "it goes; with --frame-stats, prints the frames, the time, the frames per "
                     "second and the CPU per frame at its end)."),
      QStringLiteral("speed"));
  const QCommandLineOption exportVideo(
      QStringLiteral("export"),
      QStringLiteral("Write the replay <file> (or \"last\") as a video to the WebM file named "
                     "after it (--export FILE.tvr OUT.webm), without a window: each frame as "
                     "long as in the game, a pause at most a second, with the game's sounds."),
      QStringLiteral("file"));
  const QCommandLineOption exportScale(
      QStringLiteral("export-scale"),
      QStringLiteral("Make the video <n> times the board's size, with sharp pixels (1 to %1; %2 "
                     "by default).")
          .arg(kLargestExportScale)
          .arg(kDefaultExportScale),
      QStringLiteral("n"));
  parser.addOptions({help, version, frameStats, language, seed, verify, replay, replaySpeed,
                     exportVideo, exportScale});
  QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("name"));
  QCommandLineOption display(QStringLiteral("display"), QString(), QStringLiteral("name"));
  for (QCommandLineOption* qtOption : {&platform, &display}) {
    qtOption->setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(*qtOption);
  }

  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  QStringList positional = parser.positionalArguments();
  // --export FILE.tvr OUT.webm: the video's file is the argument after the replay's.
  QString exportTo;
  if (parser.isSet(exportVideo) && !positional.isEmpty()) exportTo = positional.takeFirst();
  if (!positional.isEmpty())
    return UsageError(QStringLiteral("Unexpected argument '%1'.").arg(positional.first()));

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
  command.options.exportReplay = parser.value(exportVideo);
  command.options.exportTo = exportTo;
  if (parser.isSet(exportVideo) && (command.options.exportReplay.isEmpty() || exportTo.isEmpty()))
    return UsageError(QStringLiteral(
        "The option --export needs the replay file and the video file to write: --export "
        "FILE.tvr OUT.webm."));
  if (parser.isSet(exportVideo) && (parser.isSet(replay) || parser.isSet(verify)))
    return UsageError(
        QStringLiteral("The option --export goes with neither --replay nor --verify."));
  if (parser.isSet(exportVideo) && parser.isSet(seed))
    return UsageError(
        QStringLiteral("A replay plays its recorded seeds; --seed is for a new game."));
  if (parser.isSet(exportScale)) {
    if (!parser.isSet(exportVideo))
      return UsageError(
          QStringLiteral("The option --export-scale is for a video: give --export too."));
    bool ok = false;
    const int scale = parser.value(exportScale).toInt(&ok);
    if (!ok || scale < 1 || scale > kLargestExportScale)
      return UsageError(QStringLiteral("The video scale '%1' is no whole number from 1 to %2.")
                            .arg(parser.value(exportScale))
                            .arg(kLargestExportScale));
    command.options.exportScale = scale;
  }
  command.options.platform = parser.value(platform);
  command.options.display = parser.value(display);
  return command;
}

CommandLine RequireDisplay(CommandLine command, const QProcessEnvironment& environment) {
  // Checking a replay or writing it as a video needs no display at all.
  if (command.exitStatus || !command.options.verify.isEmpty() ||
      !command.options.exportReplay.isEmpty() || !command.options.display.isEmpty() ||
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
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void PrintAnswer(const CommandLine& command) {
  std::fputs(command.output.toLocal8Bit().constData(), stdout);
  std::fputs(command.error.toLocal8Bit().constData(), stderr);
  std::fflush(stdout);
}

}  // namespace torvane
