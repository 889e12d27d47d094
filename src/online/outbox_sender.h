// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "online/leaderboard_client.h"
#include "online/online_settings.h"
#include "online/outbox.h"
#include "online/retry_schedule.h"

namespace torvane {

// What became of one game of the outbox.
struct SentGame {
  enum class Result { kRanked, kRefused, kNotYet };
  QString entry;
  Result result = Result::kNotYet;
  int64_t week = 0;  // its places, when ranked
  int64_t allTime = 0;
  int32_t score = 0;
  QString code;  // why not, when refused
  QString reason;
};

// Sends the games of an outbox one by one, `first` first: a game the server ranked or
// refused leaves the outbox, a server out of reach is tried again after the schedule's
// pauses until its patience runs out, and the games left then stay for the next start. A
// game another process is sending is left to it.
class OutboxSender : public QObject {
  Q_OBJECT
 public:
  OutboxSender(const Outbox& outbox, const OnlineSettings& settings, LeaderboardClient& client,
               RetrySchedule& schedule, QObject* parent = nullptr);

  // `reported` hears each game's end, `done` the sender's.
  void Start(const QString& first, std::function<void(const SentGame&)> reported,
             std::function<void()> done);

 private:
  void Next();
  void Send();
  void Answered(const ServerAnswer& answer);
  void Report(SentGame game);

  const Outbox& outbox_;
  OnlineSettings settings_;
  LeaderboardClient& client_;
  RetrySchedule& schedule_;
  QStringList queue_;
  QStringList tried_;
  QString entry_;
  std::unique_ptr<QLockFile> claim_;
  QTimer pause_;
  std::function<void(const SentGame&)> reported_;
  std::function<void()> done_;
};

// The bytes sent for a replay file: the game as recorded, with the names and dates of the
// others on the leaderboard blanked. Empty, with why, for a file that is no replay.
QByteArray ReplayToSend(const QString& path, QString* why);

}  // namespace torvane
