// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a request to the leaderboard server's handler, on a database of its own. An
// input that starts "METHOD /target\n" is that request, the next line "auth" adding a
// player's token, the rest its body; anything else (a replay from the corpus, say) is sent
// as the body of a check and of a ranked game. Every request gets one answer with a status
// of HTTP, JSON where it says so; nothing may crash, hang or grow without bound.

#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>

#include "render/window_font.h"
#include "server/database.h"
#include "server/leaderboard_api.h"
#include "server/secrets.h"

namespace torvane {
namespace {

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

struct Server {
  Server() {
    Require(dir.isValid(), "a folder for the database");
    QString error;
    db = Database::Open(dir.path(), &error);
    Require(db != nullptr, "the database opens");
    store = std::make_unique<LeaderboardStore>(*db);
    pool = std::make_unique<WorkerPool>(1, 4, 0);
    api = std::make_unique<LeaderboardApi>(*store, *pool, nullptr, metrics, clock, ApiSettings{});
    const PlayerRow player{RandomId(), QStringLiteral("fuzz"), Sha256Hex(token)};
    Require(store->CreatePlayer(player, 0), "a player");
  }

  HttpResponse Ask(HttpRequest request) {
    request.peer = request.client = "127.0.0.1";
    std::promise<HttpResponse> answered;
    std::future<HttpResponse> answer = answered.get_future();
    api->Handle(request, [&answered](HttpResponse r) { answered.set_value(std::move(r)); });
    HttpResponse r = answer.get();
    Require(r.status >= 200 && r.status < 600, "an HTTP status");
    if (r.contentType == "application/json") {
      QJsonParseError error{};
      QJsonDocument::fromJson(r.body, &error);
      Require(error.error == QJsonParseError::NoError, "JSON where it says so");
    }
    if (r.status >= 400) Require(!r.refusal.empty(), "a refusal names its reason");
    return r;
  }

  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  std::unique_ptr<LeaderboardStore> store;
  std::unique_ptr<WorkerPool> pool;
  Metrics metrics;
  ServerClock clock;
  std::unique_ptr<LeaderboardApi> api;
  QByteArray token = RandomToken();
};

Server* TheServer() {
  static int argc = 1;
  static char name[] = "server_request_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* made = new QGuiApplication(argc, argv);
    // The fonts are found once, here, as the server finds them before its workers start.
    QFontMetrics(WindowFont()).height();
    return made;
  }();
  (void)app;
  static Server* server = new Server;
  return server;
}

}  // namespace
}  // namespace torvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane;
  Server& server = *TheServer();
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype space = input.indexOf(' ');
  const qsizetype end = input.indexOf('\n');
  HttpRequest request;
  if (space > 0 && space < 8 && end > space && input.at(space + 1) == '/') {
    request.method = input.left(space).toStdString();
    request.target = input.mid(space + 1, end - space - 1).toStdString();
    QByteArray rest = input.mid(end + 1);
    if (rest.startsWith("auth\n")) {
      request.authorization = "Bearer " + server.token.toStdString();
      rest = rest.mid(5);
    }
    request.body = rest;
    server.Ask(request);
    return 0;
  }
  request.method = "POST";
  request.body = input;
  request.target = "/api/v1/check";
  server.Ask(request);
  request.target = "/api/v1/games";
  request.authorization = "Bearer " + server.token.toStdString();
  server.Ask(request);
  return 0;
}
