// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <deque>

namespace torvane::testing {

// A leaderboard server's stand-in on loopback: it records each request and answers the
// next of the answers queued, or never answers at all.
class FakeServer : public QObject {
 public:
  struct Request {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };
  struct Answer {
    int status = 200;
    QByteArray body = {};
    QByteArray extraHeaders = {};  // "Name: value\r\n" lines
    bool stall = false;            // keeps the connection open and says nothing
  };

  FakeServer();
  QString Address() const;
  void Queue(Answer answer) { answers_.push_back(std::move(answer)); }
  const QList<Request>& Requests() const { return requests_; }

 private:
  void Read(QTcpSocket* socket);

  QTcpServer server_;
  std::deque<Answer> answers_;
  QList<Request> requests_;
  QMap<QTcpSocket*, QByteArray> pending_;
};

// Runs the event loop until `done` holds or `ms` pass; whether it held.
bool RunUntil(const std::function<bool()>& done, int ms = 10'000);

}  // namespace torvane::testing
