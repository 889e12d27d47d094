#include "ui/torvane_app.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <cstdio>
#include <memory>

#include "build_config.h"
#include "game/exit_path.h"
#include "game/frame_loop.h"
#include "game/frame_stats.h"
#include "game/game.h"
#include "game/game_commands.h"
#include "game/rules_version.h"
#include "game/seeded_random.h"
#include "game/tape_playback.h"
#include "game/tape_recorder.h"
#include "game/texts.h"
#include "platform/clock_seeds.h"
#include "platform/frame_timer.h"
#include "platform/installation.h"
#include "platform/process_end.h"
#include "platform/qt_event_pump.h"
#include "platform/qt_key_poller.h"
#include "platform/sdl_gamepads.h"
#include "platform/single_instance.h"
#include "platform/start_notification.h"
#include "platform/steady_clock.h"
#include "platform/system_date.h"
#include "platform/web_links.h"
#include "platform/x11_keyboard.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "replay/verify_replay.h"
#include "sound/async_cue_player.h"
#include "sound/sdl_cue_output.h"
#include "sound/sound_stream.h"
#include "store/file_name_bytes.h"
#include "store/replay_file.h"
#include "store/replay_library.h"
#include "store/score_file.h"
#include "ui/board_view.h"
#include "ui/command_line.h"
#include "ui/high_score_window.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/replay_player.h"

namespace torvane {
namespace {

// A modal box holds the game still: the time it stood open is no frame's interval.
class HoldingDialogs : public Dialogs {
 public:
  HoldingDialogs(Dialogs& boxes, FrameObserver& observer) : boxes_(boxes), observer_(observer) {}
  void Information(const QString& title, const QString& text) override {
    boxes_.Information(title, text);
    observer_.Held();
  }
  bool AskYesNo(const QString& title, const QString& text) override {
    const bool yes = boxes_.AskYesNo(title, text);
    observer_.Held();
    return yes;
  }
  std::optional<QString> AskText(const QString& title, const QString& prompt) override {
    auto answer = boxes_.AskText(title, prompt);
    observer_.Held();
    return answer;
  }

 private:
  Dialogs& boxes_;
  FrameObserver& observer_;
};

// Checks a replay with no display: Qt's offscreen window system, chosen before the
// application exists.
int RunVerify(char** argv, const QString& path) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The check's answer is its one line; what Qt has to say about the session is not.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "torvane: %s\n", message.toLocal8Bit().constData());
  });
  // Qt sees the program's name only: a -platform on the command line must not bring back a
  // display.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  return VerifyReplay(path, WindowFont(), stdout, stderr);
}

// Where this copy keeps its leaderboard: an installed game with the player, any other
// copy beside itself.
ScoreFile ThisCopysScoreFile(bool installed, const QString& programDir) {
  return ScoreFile(installed ? ScoreFile::Home::PerUser : ScoreFile::Home::BesideProgram,
                   programDir, ScoreFile::DefaultUserDir());
}

// The replay the command line names: a file, or the newest game kept where this copy
// keeps its games. Read before any window; none, with one line on stderr, when there is
// nothing to play.
std::optional<Tape> ReadNamedReplay(const QString& named, bool installed, const QString& programDir,
                                    QString& path) {
  path = named;
  if (named == QStringLiteral("last")) {
    // Where this copy keeps its games, found without reading its leaderboard. Another
    // copy's games are not this one's.
    const ScoreFile scores = ThisCopysScoreFile(installed, programDir);
    path = ReplayLibrary(ReplayLibrary::BesideScores(scores.HomeDirectory())).LastGame();
    if (path.isEmpty()) {
      std::fprintf(stderr,
                   "torvane: no game has been recorded yet: there is no last game to play\n");
      return std::nullopt;
    }
  }
  ReplayRead read = ReadReplay(path);
  if (!read.tape)
    std::fprintf(stderr, "torvane: %s: %s\n", EncodeFileName(path).constData(),
                 read.error.toLocal8Bit().constData());
  return std::move(read.tape);
}

// A recorded game shown in the game's window. It keeps no leaderboard and takes no lock:
// it runs beside a game being played.
int RunReplay(const CommandLineOptions& options, const Tape& tape, const QString& path,
              const QString& programDir, const QFont& font) {
  AsyncCuePlayer sound(programDir, std::make_unique<SdlCueOutput>());
  BrowserLinkOpener links;
  SpriteStore sprites;
  BoardRenderer renderer(sprites, font);
  TapePlayback playback(tape, sound, renderer);
  // The board view is handed to the main window, which owns it from then on.
  auto* board = new BoardView(renderer, playback.world());
  playback.SetPainter(board);
  ReplayPlayer player(playback, options.replaySpeed, path, stderr,
                      options.frameStats ? stdout : nullptr);
  MainWindow window(
      MainWindow::Services{
          .driver = player,
          .sprites = sprites,
          .links = links,
          .font = font,
          .acquireInstance = {},
          .notifyStart = [] { NotifyStart(); },
          .loadScores = {},
      },
      board);
  window.setWindowTitle(texts::Tr(texts::kReplayTitle).arg(QString::fromUtf8(texts::kWindowTitle)));
  ProcessEnd end([&player] { player.Stop(); }, window.FrameStartTimer());
  QObject::connect(&window, &MainWindow::exitRequested, &window, [&end] { end.EndProcess(); });
  window.Form_Load();
  window.show();
  window.activateWindow();
  return QApplication::exec();
}

}  // namespace

int RunTorvane(int argc, char** argv) {
  // --help, --version, a mistyped option and a missing display answer before any window,
  // lock or bus.
  const CommandLine command = RequireDisplay(ParseCommandLine(ArgumentsOf(argc, argv)),
                                             QProcessEnvironment::systemEnvironment());
  if (command.exitStatus) {
    PrintAnswer(command);
    return *command.exitStatus;
  }

  if (!command.options.verify.isEmpty()) return RunVerify(argv, command.options.verify);

  PinSessionBusAddress();
  DescribeSoundStream(TORVANE_APP_ID);
  QApplication app(argc, argv);
  const QString language = command.options.language.isEmpty()
                               ? ChooseLanguage(QLocale::system().uiLanguages(), GameLanguages())
                               : command.options.language;
  const Translations translations(language);
  QApplication::setApplicationName(QStringLiteral(TORVANE_PROGRAM));
  QApplication::setApplicationVersion(QStringLiteral(TORVANE_VERSION));
  // Lets a Wayland compositor match the window to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(TORVANE_APP_ID));
  QApplication::setQuitOnLastWindowClosed(false);

  const QString programDir = QCoreApplication::applicationDirPath();
  const QFont font = WindowFont();
  QApplication::setFont(font);
  // An installed game leaves the package's directory as the package made it, even run as
  // root: its table and its replays live with the player. Any other copy keeps its own
  // beside itself while it may write there.
  const bool installed = IsInstalledProgram(programDir);

  if (!command.options.replay.isEmpty()) {
    QString path;
    const std::optional<Tape> tape =
        ReadNamedReplay(command.options.replay, installed, programDir, path);
    if (!tape) return kReplayUnreadable;
    return RunReplay(command.options, *tape, path, programDir, font);
  }

  SteadyClock clock;
  ClockSeeds clockSeeds;
  SequenceSeeds fixedSeeds(command.options.seed.value_or(0));
  QtKeyPoller keys(nullptr, ReadX11HeldKeys);
  SdlGamepads gamepads(keys);
  AsyncCuePlayer sound(programDir, std::make_unique<SdlCueOutput>());
  QtDialogs qtDialogs;
  FrameStats frameStats;
  FrameTimer frameTimer(frameStats);
  HoldingDialogs holdingDialogs(qtDialogs, frameTimer);
  SystemDate systemDate;
  BrowserLinkOpener links;
  SpriteStore sprites;
  BoardRenderer renderer(sprites, font);
  QtEventPump pump;

  // Every game is recorded: what reaches the rules through the seams and the window's
  // commands go on a tape, written to the replays folder beside the leaderboard. The file
  // is opened once the leaderboard's place is known; a recording that cannot be written
  // is dropped and the game plays on.
  std::optional<ReplayLibrary> library;
  ReplayFileSink replayFile([&library](const QString&, const ScoreTable& standing) {
    if (library) library->Prune(standing);
  });
  TapeHeader header;
  header.formatVersion = kReplayFormatVersion;
  header.rulesVersion = kRulesVersion;
  header.gameVersion = QStringLiteral(TORVANE_VERSION);
  header.gameCommit = QStringLiteral(TORVANE_COMMIT);
  header.language = language;
  const QDateTime started = QDateTime::currentDateTimeUtc();
  header.recorded = started.toString(Qt::ISODate);
  TapeRecorder recorder(clock, replayFile, header);
  RecordingSeams recorded(
      RecordingSeams::Live{
          .clock = clock,
          .keys = keys,
          .seeds = command.options.seed ? static_cast<SeedSource&>(fixedSeeds) : clockSeeds,
          .dialogs = holdingDialogs,
          .date = systemDate,
      },
      recorder);
  SeededRandom random(recorded.seeds());
  Dialogs& dialogs = recorded.dialogs();
  Game game(Seams{recorded.clock(), recorded.keys(), random, sound, renderer, dialogs});

  // The board view is handed to the main window, which owns it from then on.
  auto* board = new BoardView(renderer, game.w);
  // The loop paces frames by the live clock; only the rules' readings are recorded.
  FrameLoop loop(game, clock, pump, *board);
  if (command.options.frameStats) loop.SetObserver(&frameTimer);
  recorder.Watch(game.w, loop);
  loop.SetTape(&recorder);
  GameCommands commands(game, loop, dialogs);
  commands.SetRecorder(&recorder);

  ScoreFile scores = ThisCopysScoreFile(installed, programDir);
  SingleInstance instance;

  PlayedGame played(commands, loop);
  MainWindow window(MainWindow::Services{
                        .driver = played,
                        .sprites = sprites,
                        .links = links,
                        .font = font,
                        .acquireInstance = [&instance] { return instance.Acquire(); },
                        .notifyStart = [] { NotifyStart(); },
                        .loadScores =
                            [&] {
                              game.w.Scores = scores.LoadScores();
                              library.emplace(ReplayLibrary::BesideScores(scores.Directory()));
                              replayFile.Open(library->NewGamePath(started));
                            },
                    },
                    board);
  qtDialogs.SetParent(&window);
  keys.Watch(&window);
  // Start on a gamepad pauses and resumes, like F3.
  QObject::connect(&gamepads, &SdlGamepads::startPressed, &window, &MainWindow::mnuPause_Click);

  // Shown over the main window, but no child of it: on the way out it outlives it.
  HighScoreWindow high(&window, game.w, sprites, font);

  // The windows first, then the way out that shows them and ends the run, then their
  // commands.
  ProcessEnd end([&played] { played.Stop(); }, window.FrameStartTimer());
  RecordedExit processExit(end, recorder);
  ExitPath exitPath(game.w, ExitSeams{dialogs, recorded.date(), high, scores, processExit});
  commands.SetExitPath(&exitPath);
  QObject::connect(&window, &MainWindow::exitRequested, [&] { commands.Run(Command::Exit); });
  QObject::connect(&window, &MainWindow::leaderboardRequested,
                   [&] { commands.Run(Command::ShowLeaderboard); });
  QObject::connect(&high, &HighScoreWindow::closeRequested,
                   [&] { commands.Run(Command::CloseLeaderboard); });
  // A record's game plays in a window of its own: a copy of this program, which takes no
  // lock and leaves the leaderboard alone.
  high.SetReplayFinder(
      [&library](const ScoreRec& entry) { return library ? library->GameOf(entry) : QString(); });
  QObject::connect(&high, &HighScoreWindow::watchRequested, [&language](const QString& path) {
    QProcess::startDetached(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--language"), language, QStringLiteral("--replay"), path});
  });

  if (!window.Form_Load()) return 0;  // another copy runs: end unseen
  window.show();
  window.activateWindow();
  const int status = QApplication::exec();
  if (command.options.frameStats) std::printf("%s\n", frameStats.Summary().c_str());
  return status;
}

}  // namespace torvane
