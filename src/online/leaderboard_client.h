// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <functional>

namespace torvane {

// What a request to the leaderboard server came to.
struct ServerAnswer {
  enum class Outcome {
    kDone,      // a 2xx answer
    kRefused,   // the server said no, for good: a 4xx answer with its reason
    kTryLater,  // no answer, a time-out, or one that asks to come back (5xx, 408, 429)
  };
  Outcome outcome = Outcome::kTryLater;
  int status = 0;    // the HTTP status; 0 without an answer
  QJsonObject body;  // the JSON answered, when any
  QString code;      // a refusal's code ("used_ticket")
  QString reason;    // a refusal's or a failure's one line, from the server or the network
  int64_t retryAfterMs = 0;

  bool done() const { return outcome == Outcome::kDone; }
};

// Sorts an answer: `networkError` is what the network layer said, empty when the server
// answered `status` with `body`.
ServerAnswer SortAnswer(int status, const QByteArray& body, const QByteArray& retryAfter,
                        const QString& networkError);

// The server's JSON API (/api/v1/), asked without ever waiting: each call answers later,
// on this thread's event loop, exactly once, unless the client goes first (which drops the
// requests under way).
class LeaderboardClient : public QObject {
  Q_OBJECT
 public:
  using Answered = std::function<void(const ServerAnswer&)>;

  // `server` is a NormalizedServer(); `timeoutMs` bounds each request from start to end.
  explicit LeaderboardClient(QString server, int timeoutMs = 30'000, QObject* parent = nullptr);

  // A new player named `name`; its id and token come in the answer.
  void CreatePlayer(const QString& name, Answered answered);
  void DeletePlayer(const QString& playerId, const QString& token, Answered answered);
  // A ticket for the player's next game.
  void NewTicket(const QString& token, Answered answered);
  // A game's replay to be ranked; the entry and its places come in the answer.
  void SubmitGame(const QString& token, const QByteArray& replay, Answered answered);

 private:
  void Send(const QByteArray& method, const QString& path, const QString& token,
            const QByteArray& contentType, const QByteArray& body, Answered answered);

  QString server_;
  int timeoutMs_;
  QNetworkAccessManager network_;
};

}  // namespace torvane
