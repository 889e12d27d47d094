// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/outbox_sender.h"

#include "online/online_log.h"
#include "store/replay_file.h"
#include "tape/others_names.h"

namespace torvane {

// `why` is written only on failure. The blanking applies to the bytes returned; the file on disk
// is not rewritten.
QByteArray ReplayToSend(const QString& path, QString* why) {
  ReplayRead read = ReadReplay(path);
  if (!read.tape) {
    *why = read.error;
    return {};
  }
  BlankOthersNames(read.tape->header);
  return FormatReplay(*read.tape);
}

// The outbox, the client and the schedule are held by reference and must outlive the sender. The
// settings are copied.
OutboxSender::OutboxSender(const Outbox& outbox, const OnlineSettings& settings,
                           LeaderboardClient& client, RetrySchedule& schedule, QObject* parent)
    : QObject(parent), outbox_(outbox), settings_(settings), client_(client), schedule_(schedule) {
  // A single shot means each expiry of the pause resends the current entry exactly once.
  pause_.setSingleShot(true);
  connect(&pause_, &QTimer::timeout, this, &OutboxSender::Send);
}

void OutboxSender::Start(const QString& first, std::function<void(const SentGame&)> reported,
                         std::function<void()> done) {
  reported_ = std::move(reported);
  done_ = std::move(done);
  // `first` is queued ahead of the outbox's own entries, which Next appends after it.
  if (!first.isEmpty()) queue_ << first;
  Next();
}

void OutboxSender::Next() {
  // The previous entry's lock is released before the next entry is claimed.
  claim_.reset();
  entry_.clear();
  // The outbox is read again after each game: a game that ended meanwhile goes too.
  for (const QString& entry : outbox_.Entries())
    if (!queue_.contains(entry) && !tried_.contains(entry)) queue_ << entry;
  while (!queue_.isEmpty()) {
    const QString entry = queue_.takeFirst();
    // Each entry taken goes into `tried_`, even one another process holds. No entry is tried twice
    // in one run, which lets the loop end.
    tried_ << entry;
    claim_ = Outbox::Claim(entry);
    if (!claim_) {
      qCDebug(lcOnline) << "another process sends" << entry;
      continue;
    }
    entry_ = entry;
    // Send only starts the request. The run continues in Answered, and Report calls Next again.
    return Send();
  }
  if (done_) done_();
}

void OutboxSender::Send() {
  QString why;
  const QByteArray replay = ReplayToSend(entry_, &why);
  // A replay that cannot be read is removed and reported as refused with code "unreadable", which
  // RefusalLine turns into the damaged text.
  if (replay.isEmpty()) {
    // It can never be sent; the replays folder keeps the game itself.
    outbox_.Remove(entry_);
    return Report({.entry = entry_,
                   .result = SentGame::Result::kRefused,
                   .code = QStringLiteral("unreadable"),
                   .reason = why});
  }
  // The callback captures `this`, so the sender must outlive the pending request.
  client_.SubmitGame(settings_.token, replay,
                     [this](const ServerAnswer& answer) { Answered(answer); });
}

void OutboxSender::Answered(const ServerAnswer& answer) {
  SentGame game;
  game.entry = entry_;
  switch (answer.outcome) {
    case ServerAnswer::Outcome::kTryLater: {
      const std::optional<int64_t> pause = schedule_.NextPause(answer.retryAfterMs);
      qCInfo(lcOnline) << "the server is out of reach:" << answer.reason
                       << (pause ? "trying again" : "giving up for now");
      if (pause) {
        // `entry_` and `claim_` are kept, so the timer's Send resends the same entry while still
        // holding its lock.
        pause_.start(static_cast<int>(*pause));
        return;
      }
      game.result = SentGame::Result::kNotYet;
      game.reason = answer.reason;
      // Nothing more goes to a server out of reach: the rest waits with it.
      queue_.clear();
      for (const QString& entry : outbox_.Entries())
        if (!tried_.contains(entry)) tried_ << entry;
      return Report(game);
    }
    case ServerAnswer::Outcome::kDone: {
      const QJsonObject ranks = answer.body.value(QStringLiteral("ranks")).toObject();
      game.result = SentGame::Result::kRanked;
      game.week = ranks.value(QStringLiteral("week")).toInteger();
      game.allTime = ranks.value(QStringLiteral("all_time")).toInteger();
      game.score = answer.body.value(QStringLiteral("entry"))
                       .toObject()
                       .value(QStringLiteral("score"))
                       .toInt();
      break;
    }
    case ServerAnswer::Outcome::kRefused:
      game.result = SentGame::Result::kRefused;
      game.code = answer.code;
      game.reason = answer.reason;
      break;
  }
  // Only the doubling starts over. The patience still counts from the schedule's start.
  schedule_.Answered();
  // A game that was ranked or refused leaves the outbox; only kTryLater returns before this point.
  outbox_.Remove(entry_);
  Report(game);
}

void OutboxSender::Report(SentGame game) {
  if (reported_) reported_(game);
  Next();
}

}  // namespace torvane
