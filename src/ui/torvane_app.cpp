#include "ui/torvane_app.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "build_config.h"
#include "game/exit_path.h"
#include "game/frame_loop.h"
#include "game/frame_stats.h"
#include "game/game.h"
#include "game/seeded_random.h"
#include "platform/clock_seeds.h"
#include "platform/frame_timer.h"
#include "platform/installation.h"
#include "platform/key_state.h"
#include "platform/qt_event_pump.h"
#include "platform/sdl_gamepads.h"
#include "platform/single_instance.h"
#include "platform/start_notification.h"
#include "platform/steady_clock.h"
#include "platform/system_date.h"
#include "platform/web_links.h"
#include "platform/x11_keyboard.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "sound/async_cue_player.h"
#include "sound/sdl_cue_output.h"
#include "store/score_file.h"
#include "ui/board_view.h"
#include "ui/command_line.h"
#include "ui/high_score_window.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/window_font.h"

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

  PinSessionBusAddress();
  DescribeSoundStream(TORVANE_APP_ID);
  QApplication app(argc, argv);
  const Translations translations(
      command.options.language.isEmpty()
          ? ChooseLanguage(QLocale::system().uiLanguages(), GameLanguages())
          : command.options.language);
  QApplication::setApplicationName(QStringLiteral("torvane"));
  QApplication::setApplicationVersion(QStringLiteral(TORVANE_VERSION));
  // Lets a Wayland compositor match the window to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(TORVANE_APP_ID));
  QApplication::setQuitOnLastWindowClosed(false);

  const QString programDir = QCoreApplication::applicationDirPath();
  const QFont font = WindowFont();
  QApplication::setFont(font);

  SteadyClock clock;
  ClockSeeds clockSeeds;
  SequenceSeeds fixedSeeds(command.options.seed.value_or(0));
  SeededRandom random(command.options.seed ? static_cast<SeedSource&>(fixedSeeds) : clockSeeds);
  QtKeyPoller keys(nullptr, ReadX11HeldKeys);
  SdlGamepads gamepads(keys);
  AsyncCuePlayer sound(programDir, std::make_unique<SdlCueOutput>());
  QtDialogs qtDialogs;
  FrameStats frameStats;
  FrameTimer frameTimer(frameStats);
  HoldingDialogs dialogs(qtDialogs, frameTimer);
  BrowserLinkOpener links;
  SpriteStore sprites;
  BoardRenderer renderer(sprites, font);
  Game game(Seams{clock, keys, random, sound, renderer, dialogs});
  QtEventPump pump;

  // The board view is handed to the main window, which owns it from then on.
  auto* board = new BoardView(renderer, game.w);
  FrameLoop loop(game, clock, pump, *board);
  if (command.options.frameStats) loop.SetObserver(&frameTimer);

  // An installed game leaves the package's directory as the package made it, even run as
  // root: its table lives with the player. Older games run as root kept it beside the
  // program; that table is taken over.
  const bool installed = IsInstalledProgram(programDir);
  ScoreFile scores(installed ? QString() : programDir, ScoreFile::DefaultUserDir(),
                   installed ? programDir : QString());
  SystemDate date;
  SingleInstance instance;

  MainWindow window(MainWindow::Services{
                        .game = game,
                        .loop = loop,
                        .sprites = sprites,
                        .dialogs = dialogs,
                        .links = links,
                        .font = font,
                        .acquireInstance = [&instance] { return instance.Acquire(); },
                        .notifyStart = [] { NotifyStart(); },
                        .loadScores = [&] { game.w.Scores = scores.LoadScores(); },
                    },
                    board);
  qtDialogs.SetParent(&window);
  keys.Watch(&window);
  // Start on a gamepad pauses and resumes, like F3.
  QObject::connect(&gamepads, &SdlGamepads::startPressed, &window, &MainWindow::mnuPause_Click);

  // Shown over the main window, but no child of it: on the way out it outlives it.
  HighScoreWindow high(&window, game.w, sprites, font);

  // The windows first, then the way out that shows and ends them, then their commands.
  ExitPath exitPath(game.w, ExitSeams{dialogs, date, high, scores, window});
  QObject::connect(&window, &MainWindow::exitRequested, [&] { exitPath.mnuExit_Click(); });
  QObject::connect(&window, &MainWindow::leaderboardRequested, [&] { exitPath.OpenLeaderboard(); });
  QObject::connect(&high, &HighScoreWindow::closeRequested, [&] { exitPath.CloseLeaderboard(); });

  if (!window.Form_Load()) return 0;  // another copy runs: end unseen
  window.show();
  window.activateWindow();
  const int status = QApplication::exec();
  if (command.options.frameStats) std::printf("%s\n", frameStats.Summary().c_str());
  return status;
}

}  // namespace torvane
