// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_replay.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "app/dropped_replays.h"
#include "app/replay_controls.h"
#include "game/texts.h"
#include "online/online_settings.h"
#include "platform/online_process.h"
#include "platform/process_cpu_time.h"
#include "platform/process_end.h"
#include "platform/start_notification.h"
#include "platform/web_links.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "replay/named_replay.h"
#include "replay/replay_caption.h"
#include "replay/replay_clock.h"
#include "replay/replay_player.h"
#include "replay/replay_seeker.h"
#include "replay/replay_video_job.h"
#include "replay/sound_gate.h"
#include "replay/verify_replay.h"
#include "replay/webm_encoder.h"
#include "sound/async_cue_player.h"
#include "sound/sdl_cue_output.h"
#include "store/score_file.h"
#include "tape/tape_playback.h"
#include "ui/board_view.h"
#include "ui/game_menu_item.h"
#include "ui/main_window.h"
#include "ui/replay_bar.h"
#include "ui/save_video_action.h"

namespace torvane {
namespace {

// Offered only when video export is built in. The suggested file swaps the replay's last suffix
// for .webm: "games/last.tape" gives "last.webm" in the movies folder, or a bare "last.webm" when
// the system names no such folder. The job factory holds `replay` by reference, so it relies on
// RunReplay's replay living until the event loop returns.
void OfferVideo(MainWindow& window, const NamedReplay& replay, const AppContext& context) {
  if (!VideoExportBuilt()) return;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  const QString name = QFileInfo(replay.path).completeBaseName() + QStringLiteral(".webm");
  new SaveVideoAction(
      window,
      [&replay, context] {
        return std::make_unique<ReplayVideoJob>(replay.tape, replay.path, context.font,
                                                context.programDir);
      },
      folder.isEmpty() ? name : QDir(folder).filePath(name));
}

// Where the player joined the online leaderboard, the game menu sends the game shown there.
void OfferSending(MainWindow& window, const NamedReplay& replay, const AppContext& context) {
  // With no online settings there is no menu item, and a null item from AddGameMenuItem likewise
  // leaves nothing to connect.
  if (!LoadOnlineSettings(OnlineSettingsPath(QProcessEnvironment::systemEnvironment()))) return;
  QAction* send =
      AddGameMenuItem(window, texts::Tr(texts::kSendOnline), QStringLiteral("mnuSendOnline"));
  if (!send) return;
  QObject::connect(send, &QAction::triggered, &window,
                   [path = replay.path, language = context.language] {
                     StartOnlineProcess(language, {QStringLiteral("--submit"), path});
                   });
}

}  // namespace

int RunReplay(const CommandLineOptions& options, const AppContext& context) {
  // Read before any window; "last" is looked for where this copy keeps its games.
  const std::optional<NamedReplay> replay = ReadNamedReplay(
      options.replay, ScoreFile::ForCopy(context.installed, context.programDir).Directory(),
      stderr);
  // An unreadable or damaged tape ends the run here, before any sound, renderer or window is made.
  if (!replay || RefuseDamagedTape(replay->tape, replay->path, context.font, stderr))
    return kReplayUnreadable;

  AsyncCuePlayer sound(context.programDir, std::make_unique<SdlCueOutput>());
  BrowserLinkOpener links;
  SpriteStore sprites;
  // The board speaks the game's language; the window around it the viewer's.
  BoardRenderer renderer(sprites, context.font, texts::BoardTextsIn(replay->tape.header.language));
  // One gate stands between the tape and the sound player, and playback, the seeker and the
  // player's seeking all share it.
  SoundGate gate(&sound);
  TapePlayback playback(replay->tape, gate, renderer);
  // The board view is handed to the main window, which owns it from then on.
  auto* board = new BoardView(renderer, playback.world());
  playback.SetPainter(board);
  // Frame statistics go to standard output only under the frameStats option; otherwise their
  // stream is null.
  ReplayPlayer player(playback, options.replaySpeed, replay->path, stderr,
                      {.out = options.frameStats ? stdout : nullptr, .cpuNs = ProcessCpuNs});
  // Declared after everything its Services and board refer to, so it is destroyed before them. No
  // instance lock and no score loading are supplied, since a replay takes neither.
  MainWindow window(
      MainWindow::Services{
          .driver = player,
          .sprites = sprites,
          .links = links,
          .font = context.font,
          .acquireInstance = {},
          .notifyStart = [] { NotifyStart(); },
          .loadScores = {},
      },
      board);
  window.setWindowTitle(texts::Tr(texts::kReplayTitle).arg(QString::fromUtf8(texts::kWindowTitle)));
  const ReplayClock clock(replay->tape);
  ReplaySeeker seeker(replay->tape, context.font, playback, renderer, gate);
  // The seeker and the clock are locals of this function, so the player's seeking can use them
  // only while the event loop below runs.
  player.SetSeeking({seeker, clock, gate, [board] { board->update(); }});
  ConnectReplayBar(*ReplayBar::AddTo(window, MinutesSeconds, ReplayCaption(replay->tape)), player);
  OfferVideo(window, *replay, context);
  OfferSending(window, *replay, context);
  // The window's exit requests end the process through this object, which holds the player's Stop.
  ProcessEnd end([&player] { player.Stop(); }, window.FrameStartTimer());
  QObject::connect(&window, &MainWindow::exitRequested, &window, [&end] { end.EndProcess(); });
  OpenDroppedReplays(window, context.language);
  window.Form_Load();
  window.show();
  window.activateWindow();
  // The event loop's result is the exit status.
  return QApplication::exec();
}

}  // namespace torvane
