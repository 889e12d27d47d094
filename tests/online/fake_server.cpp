// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/fake_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>

namespace torvane::testing {

FakeServer::FakeServer() {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    }
  });
}

QString FakeServer::Address() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void FakeServer::Read(QTcpSocket* socket) {
  QByteArray& data = pending_[socket];
  data += socket->readAll();
  const qsizetype end = data.indexOf("\r\n\r\n");
  if (end < 0) return;
  Request r;
  const QList<QByteArray> lines = data.left(end).split('\n');
  const QList<QByteArray> first = lines.front().trimmed().split(' ');
  r.method = first.value(0);
  r.path = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  const qsizetype length = r.headers.value("content-length", "0").toLongLong();
  if (data.size() - end - 4 < length) return;
  r.body = data.mid(end + 4, length);
  data.remove(0, end + 4 + length);
  requests_ << r;
  Answer a;
  if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  } else {
    a.status = 500;
  }
  if (a.stall) return;
  socket->write("HTTP/1.1 " + QByteArray::number(a.status) +
                " X\r\nContent-Type: application/json\r\n" + a.extraHeaders + "Content-Length: " +
                QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body);
  socket->disconnectFromHost();
}

bool RunUntil(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace torvane::testing
