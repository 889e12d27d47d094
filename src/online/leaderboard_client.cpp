// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/leaderboard_client.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>

#include "build_config.h"
#include "online/online_log.h"

namespace torvane {
namespace {

// A server that names no wait of its own, or an absurd one, is given these.
constexpr int64_t kLongestAskedWaitMs = 60 * 60'000;
// The most of an answer read: every answer of the API is small.
constexpr qint64 kLargestAnswer = 64 * 1024;

}  // namespace

// Sorts the answer by status alone. For example, 503 with Retry-After "120" gives kTryLater and
// 120000 ms, while "7200" is capped at 3600000 ms.
ServerAnswer SortAnswer(int status, const QByteArray& body, const QByteArray& retryAfter,
                        const QString& networkError) {
  ServerAnswer a;
  a.status = status;
  // A body that is not a JSON object leaves body, code and reason empty.
  a.body = QJsonDocument::fromJson(body).object();
  const QJsonObject error = a.body.value(QStringLiteral("error")).toObject();
  a.code = error.value(QStringLiteral("code")).toString();
  a.reason = error.value(QStringLiteral("reason")).toString().simplified();
  bool ok = false;
  // Only whole seconds count here. A date form, zero or a negative number leaves retryAfterMs at
  // 0.
  const qint64 seconds = retryAfter.trimmed().toLongLong(&ok);
  if (ok && seconds > 0) a.retryAfterMs = std::min<int64_t>(seconds * 1000, kLongestAskedWaitMs);
  // Status 0 means no HTTP answer came back, so the network layer's words replace any reason taken
  // from the body.
  if (status == 0) {
    a.outcome = ServerAnswer::Outcome::kTryLater;
    a.reason = networkError.simplified();
  } else if (status >= 200 && status < 300) {
    a.outcome = ServerAnswer::Outcome::kDone;
  } else if (status >= 500 || status == 408 || status == 429) {
    a.outcome = ServerAnswer::Outcome::kTryLater;
  } else {
    a.outcome = ServerAnswer::Outcome::kRefused;
  }
  // For example, a bare 404 reads "the server answered 404".
  if (a.outcome != ServerAnswer::Outcome::kDone && a.reason.isEmpty())
    a.reason = QStringLiteral("the server answered %1").arg(status);
  return a;
}

LeaderboardClient::LeaderboardClient(QString server, int timeoutMs, QObject* parent)
    : QObject(parent), server_(std::move(server)), timeoutMs_(timeoutMs), network_(this) {}

void LeaderboardClient::CreatePlayer(const QString& name, Answered answered) {
  // The body is {"name": name}, sent without a token.
  Send("POST", QStringLiteral("/api/v1/players"), {}, "application/json",
       QJsonDocument(QJsonObject{{QStringLiteral("name"), name}}).toJson(QJsonDocument::Compact),
       std::move(answered));
}

void LeaderboardClient::DeletePlayer(const QString& playerId, const QString& token,
                                     Answered answered) {
  // playerId is appended to the path as it stands.
  Send("DELETE", QStringLiteral("/api/v1/players/") + playerId, token, {}, {}, std::move(answered));
}

void LeaderboardClient::NewTicket(const QString& token, Answered answered) {
  Send("POST", QStringLiteral("/api/v1/tickets"), token, {}, {}, std::move(answered));
}

void LeaderboardClient::SubmitGame(const QString& token, const QByteArray& replay,
                                   Answered answered) {
  Send("POST", QStringLiteral("/api/v1/games"), token, TORVANE_REPLAY_MIME_TYPE, replay,
       std::move(answered));
}

void LeaderboardClient::Send(const QByteArray& method, const QString& path, const QString& token,
                             const QByteArray& contentType, const QByteArray& body,
                             Answered answered) {
  QNetworkRequest request(QUrl(server_ + path));
  // A request stalled past timeoutMs_ ends with no status, which gives kTryLater.
  request.setTransferTimeout(timeoutMs_);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QByteArrayLiteral("Torvane/" TORVANE_VERSION));
  request.setRawHeader("Accept", "application/json");
  if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
  // Keeps its own copy of the body for as long as the request lives.
  auto* data = new QBuffer(&network_);
  // The buffer holds the body for the request. It is parented to network_ until the reply exists,
  // then to the reply, so it is freed along with the reply.
  data->setData(body);
  data->open(QIODevice::ReadOnly);
  QNetworkReply* reply = network_.sendCustomRequest(request, method, data);
  data->setParent(reply);
  qCDebug(lcOnline) << "asking" << method << path;
  // The lambda copies answered. Because this is the context object, the lambda is never run once
  // the client is gone.
  connect(reply, &QNetworkReply::finished, this, [reply, method, path, answered] {
    // The reply is freed only after this handler returns.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error status also sets reply->error(). The network's text is kept only when no
    // status arrived, so that the server's own reason wins.
    const QString error =
        reply->error() == QNetworkReply::NoError || status != 0 ? QString() : reply->errorString();
    const ServerAnswer a =
        SortAnswer(status, reply->read(kLargestAnswer), reply->rawHeader("Retry-After"), error);
    qCDebug(lcOnline) << method << path << "answered" << status << a.code << a.reason;
    answered(a);
  });
}

}  // namespace torvane
