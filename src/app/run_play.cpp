// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_play.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "app/dropped_replays.h"
#include "game/exit_path.h"
#include "game/frame_loop.h"
#include "game/frame_stats.h"
#include "game/game.h"
#include "game/game_commands.h"
#include "game/holding_dialogs.h"
#include "game/seeded_random.h"
#include "game/texts.h"
#include "game/window_driver.h"
#include "online/membership.h"
#include "online/online_play.h"
#include "online/online_settings.h"
#include "online/outbox.h"
#include "platform/clock_seeds.h"
#include "platform/frame_timer.h"
#include "platform/online_process.h"
#include "platform/process_end.h"
#include "platform/qt_event_pump.h"
#include "platform/qt_key_poller.h"
#include "platform/replay_process.h"
#include "platform/sdl_gamepads.h"
#include "platform/single_instance.h"
#include "platform/start_notification.h"
#include "platform/steady_clock.h"
#include "platform/system_date.h"
#include "platform/web_links.h"
#include "platform/x11_keyboard.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "replay/game_recording.h"
#include "sound/async_cue_player.h"
#include "sound/sdl_cue_output.h"
#include "store/replay_library.h"
#include "store/score_file.h"
#include "tape/tape_recorder.h"
#include "ui/board_view.h"
#include "ui/consent_dialog.h"
#include "ui/high_score_window.h"
#include "ui/leave_online_box.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"

namespace torvane {

int RunPlay(const CommandLineOptions& options, const AppContext& context,
            const std::optional<Ticket>& ticket) {
  SteadyClock clock;
  ClockSeeds clockSeeds;
  SequenceSeeds fixedSeeds(options.seed.value_or(0));
  QtKeyPoller keys(nullptr, ReadX11HeldKeys);
  SdlGamepads gamepads(keys);
  AsyncCuePlayer sound(context.programDir, std::make_unique<SdlCueOutput>());
  QtDialogs qtDialogs;
  FrameStats frameStats;
  FrameTimer frameTimer(frameStats);
  HoldingDialogs holdingDialogs(qtDialogs, frameTimer);
  SystemDate systemDate;
  BrowserLinkOpener links;
  SpriteStore sprites;
  BoardRenderer renderer(sprites, context.font, texts::BoardTextsIn(context.language));
  QtEventPump pump;

  // A player who joined the online leaderboard plays a ranked game on the ticket kept,
  // unless the game is dealt from a chosen seed or leaves no replay to send.
  const QString onlineSettings = OnlineSettingsPath(QProcessEnvironment::systemEnvironment());
  OnlinePlay online(onlineSettings, !options.seed && !options.noRecord,
                    QDateTime::currentDateTimeUtc());
  const std::optional<Ticket> gameTicket = ticket ? ticket : online.GameTicket();

  // What reaches the rules through the seams and the window's commands go on the tape.
  GameRecording recording(
      clock, context.language,
      options.noRecord ? GameRecording::Keep::kNothing : GameRecording::Keep::kReplay,
      QDateTime::currentDateTimeUtc(), gameTicket);
  TapeRecorder& recorder = recording.Recorder();
  // A ticket's seeds before the player's and the clock's: the server knows them.
  SeedSource* seeds = recording.SeedsOfTicket();
  if (!seeds) seeds = options.seed ? static_cast<SeedSource*>(&fixedSeeds) : &clockSeeds;
  RecordingSeams recorded(
      RecordingSeams::Live{
          .clock = clock,
          .keys = keys,
          .seeds = *seeds,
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
  if (options.frameStats) loop.SetObserver(&frameTimer);
  recorder.Watch(game.w, loop);
  loop.SetTape(&recorder);
  GameCommands commands(game, loop, dialogs);
  commands.SetTape(&recorder);

  ScoreFile scores = ScoreFile::ForCopy(context.installed, context.programDir);
  SingleInstance instance;

  PlayedGame played(commands, loop);
  MainWindow window(MainWindow::Services{
                        .driver = played,
                        .sprites = sprites,
                        .links = links,
                        .font = context.font,
                        .acquireInstance = [&instance] { return instance.Acquire(); },
                        .notifyStart = [] { NotifyStart(); },
                        .loadScores =
                            [&] {
                              game.w.Scores = scores.LoadScores();
                              recording.OpenBeside(scores.Directory());
                            },
                    },
                    board);
  qtDialogs.SetParent(&window);
  keys.Watch(&window);
  // Start on a gamepad pauses and resumes, like F3.
  QObject::connect(&gamepads, &SdlGamepads::startPressed, &window, &MainWindow::mnuPause_Click);

  // Shown over the main window, but no child of it: on the way out it outlives it.
  HighScoreWindow high(&window, game.w, sprites, context.font);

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
  // A record's game plays in a window of its own.
  high.SetReplayFinder([&recording](const ScoreRec& entry) { return recording.GameOf(entry); });
  QObject::connect(&high, &HighScoreWindow::watchRequested,
                   [&context](const QString& path) { StartReplayProcess(context.language, path); });

  // The online leaderboard's items of the leaderboard window's menu.
  high.SetOnlineMenu([&onlineSettings] { return LoadOnlineSettings(onlineSettings).has_value(); });
  QObject::connect(&high, &HighScoreWindow::competeOnlineRequested, &high, [&high, &context] {
    auto* consent = new ConsentDialog(&high, NormalizedServer, kLongestOnlineName);
    consent->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(consent, &QDialog::accepted, consent, [consent, &context] {
      StartOnlineProcess(context.language,
                         {QStringLiteral("--join-online"), consent->Server(), consent->Name()});
    });
    consent->open();
  });
  QObject::connect(&high, &HighScoreWindow::onlineBoardRequested, &high, [&] {
    if (const std::optional<OnlineSettings> joined = LoadOnlineSettings(onlineSettings))
      links.Open(QUrl(joined->server + QLatin1Char('/')));
  });
  QObject::connect(&high, &HighScoreWindow::leaveOnlineRequested, &high, [&high, &context] {
    AskToLeaveOnline(&high, [&context] {
      StartOnlineProcess(context.language, {QStringLiteral("--leave-online")});
    });
  });
  // A ranked game goes to the outbox once it ends, and a process of its own sends it.
  const Outbox outbox(Outbox::BesideReplays(ReplayLibrary::BesideScores(scores.Directory())));
  if (gameTicket)
    recording.OnFinished([&outbox, &context](const QString& path) {
      const QString entry = outbox.Put(path);
      if (!entry.isEmpty())
        StartOnlineProcess(context.language, {QStringLiteral("--submit"), entry});
    });

  OpenDroppedReplays(window, context.language);

  if (!window.Form_Load()) return 0;  // another copy runs: end unseen
  window.show();
  window.activateWindow();
  if (online.Joined()) {
    // Once the window shows: the next game's ticket, and the games an earlier run left.
    QTimer::singleShot(0, &window, [&online, &outbox, &context] {
      online.Start();
      const QStringList left = outbox.Entries();
      if (!left.isEmpty())
        StartOnlineProcess(context.language, {QStringLiteral("--submit"), left.first()});
    });
  }
  const int status = QApplication::exec();
  if (options.frameStats) std::printf("%s\n", frameStats.Summary().c_str());
  return status;
}

}  // namespace torvane
