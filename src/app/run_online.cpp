// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_online.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdio>

#include "app/language.h"
#include "build_config.h"
#include "game/texts.h"
#include "online/leaderboard_client.h"
#include "online/membership.h"
#include "online/online_settings.h"
#include "online/outbox.h"
#include "online/outbox_sender.h"
#include "online/rank_text.h"
#include "online/retry_schedule.h"
#include "platform/desktop_notification.h"
#include "platform/installation.h"
#include "platform/start_notification.h"
#include "store/replay_file.h"
#include "store/replay_library.h"
#include "store/score_file.h"

namespace torvane {
namespace {

// How long a notification service may take to answer before the errand's process ends.
constexpr int kNotificationWaitMs = 3000;
// The exit status for a request refused before anything is sent: bad options, no configuration
// folder, no joined player or an unreadable replay.
constexpr int kUnusable = 2;

// Flushed at once, so each line appears before the event loop runs and stays in order with lines
// on the other stream.
void Say(std::FILE* to, const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), to);
  std::fflush(to);
}

int Refuse(const QString& why) {
  Say(stderr, QStringLiteral(TORVANE_PROGRAM ": ") + why);
  return kUnusable;
}

void Notify(const QString& body) {
  NotifyDesktop(texts::Tr(texts::kOnlineLeaderboard), body, kNotificationWaitMs);
}

// Success goes to standard output and any failure to standard error; the desktop notification
// carries the errand's separate notice text.
int Finish(const ErrandEnd& end) {
  Say(end.exitStatus == 0 ? stdout : stderr, end.terminal);
  Notify(end.notice);
  return end.exitStatus;
}

int Join(const CommandLineOptions& options, const QString& settingsPath) {
  const QString server = NormalizedServer(options.joinServer);
  if (server.isEmpty())
    return Refuse(QStringLiteral(
                      "The address '%1' is no https:// address (http:// is for this machine only).")
                      .arg(options.joinServer));
  // Whitespace is trimmed and collapsed before the length check: "  a   b " counts as 3
  // characters.
  const QString name = options.joinName.simplified();
  if (name.isEmpty() || name.size() > kLongestOnlineName)
    return Refuse(
        QStringLiteral("The name to show must have 1 to %1 characters.").arg(kLongestOnlineName));
  LeaderboardClient client(server);
  ErrandEnd ended;
  // The request starts inside the event loop, and its callback stores the result and quits the
  // loop; `ended` and `client` live in this frame, which exec keeps alive until then.
  QTimer::singleShot(0, [&] {
    JoinOnline(client, settingsPath, server, name, [&](const ErrandEnd& end) {
      ended = end;
      QCoreApplication::quit();
    });
  });
  QCoreApplication::exec();
  return Finish(ended);
}

int Leave(const QString& settingsPath, const Outbox& outbox) {
  const std::optional<OnlineSettings> joined = LoadOnlineSettings(settingsPath);
  // A player who never joined still reaches LeaveOnline, with a client for an empty server
  // address.
  LeaderboardClient client(joined ? joined->server : QString());
  ErrandEnd ended;
  QTimer::singleShot(0, [&] {
    LeaveOnline(client, settingsPath, outbox, [&](const ErrandEnd& end) {
      ended = end;
      QCoreApplication::quit();
    });
  });
  QCoreApplication::exec();
  return Finish(ended);
}

int Submit(const CommandLineOptions& options, const QString& settingsPath, const Outbox& outbox,
           const QString& replaysDir) {
  const std::optional<OnlineSettings> joined = LoadOnlineSettings(settingsPath);
  if (!joined)
    return Refuse(QStringLiteral(
        "Not joined to any online leaderboard: join one with --join-online URL NAME."));
  QString file = options.submit;
  if (file == QLatin1String("last")) {
    file = ReplayLibrary(replaysDir).LastGame();
    if (file.isEmpty()) return Refuse(QStringLiteral("No finished game is kept to send."));
  }
  // A file already in the outbox is sent as it is; any other file must first read as a replay, so
  // a broken one never enters the outbox.
  if (!outbox.Holds(file)) {
    const ReplayRead read = ReadReplay(file);
    if (!read.tape) return Refuse(QStringLiteral("%1: %2").arg(file, read.error));
  }
  // In the outbox first: a server out of reach loses nothing.
  const QString entry = outbox.Put(file);
  if (entry.isEmpty())
    return Refuse(QStringLiteral("The outbox %1 cannot be written.").arg(outbox.Dir()));

  LeaderboardClient client(joined->server);
  QElapsedTimer steady;
  steady.start();
  // Pauses between retries are measured on a timer started here.
  RetrySchedule schedule([&steady] { return steady.elapsed(); });
  OutboxSender sender(outbox, *joined, client, schedule);
  int status = 1;
  bool answered = false;
  QTimer::singleShot(0, [&] {
    // The first callback can report other outbox entries too, and each is printed and notified,
    // but only `entry` decides the status; the second callback ends the loop.
    sender.Start(
        entry,
        [&](const SentGame& game) {
          Say(game.result == SentGame::Result::kRanked ? stdout : stderr, SentTerminalLine(game));
          Notify(SentNotice(game));
          if (game.entry != entry) return;
          answered = true;
          if (game.result == SentGame::Result::kRanked) status = 0;
        },
        [] { QCoreApplication::quit(); });
  });
  QCoreApplication::exec();
  // The sender finished without an answer for `entry`, so the status stays 1.
  if (!answered)
    Say(stderr, QStringLiteral("%1: another copy of the game is sending it").arg(entry));
  return status;
}

}  // namespace

int RunOnlineErrand(int argc, char** argv, const CommandLineOptions& options) {
  PinSessionBusAddress();
  QCoreApplication app(argc, argv);
  // An explicit --language wins; otherwise the desktop's UI languages pick one the game speaks.
  const QString language = options.language.isEmpty()
                               ? ChooseLanguage(QLocale::system().uiLanguages(), GameLanguages())
                               : options.language;
  const Translations translations(language);
  const QString settingsPath = OnlineSettingsPath(QProcessEnvironment::systemEnvironment());
  if (settingsPath.isEmpty())
    return Refuse(
        QStringLiteral("No configuration folder: neither XDG_CONFIG_HOME nor HOME is set."));
  const QString programDir = QCoreApplication::applicationDirPath();
  const bool installed = IsInstalledProgram(programDir);
  // The replays, and the outbox beside them, sit next to this copy's score file.
  const QString replaysDir =
      ReplayLibrary::BesideScores(ScoreFile::ForCopy(installed, programDir).Directory());
  const Outbox outbox(Outbox::BesideReplays(replaysDir));
  switch (options.mode) {
    case RunMode::kJoinOnline:
      return Join(options, settingsPath);
    case RunMode::kLeaveOnline:
      return Leave(settingsPath, outbox);
    case RunMode::kSubmit:
      return Submit(options, settingsPath, outbox, replaysDir);
    // Any other mode is no errand of this function.
    default:
      return kUnusable;
  }
}

}  // namespace torvane
