// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/leaderboard_api.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>
#include <chrono>

#include "build_config.h"
#include "render/window_font.h"
#include "replay/replay_clock.h"
#include "replay/submission_check.h"
#include "server/board_page.h"
#include "server/display_name.h"
#include "server/secrets.h"
#include "tape/rules_version.h"
#include "tape/ticket_seeds.h"

namespace torvane {

namespace {

// Ids are 32 hex characters and tokens 64; IsHexId checks the exact length.
constexpr int kIdLength = 32;
constexpr int kTokenLength = 64;
constexpr int kDefaultRows = 20;
// The cap on `limit` for a board page; `kDefaultRows` is used when the query gives none.
constexpr int kMostRows = 100;
constexpr const char* kReplayMime = TORVANE_REPLAY_MIME_TYPE;

// Every JSON answer is compact and ends with a newline.
HttpResponse Json(int status, const QJsonObject& object) {
  HttpResponse r;
  r.status = status;
  r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
  r.body += '\n';
  return r;
}

// The body is {"error":{"code":…,"reason":…}}. The code also goes into `refusal`, so the log and
// the metrics can count refusals by code.
HttpResponse Refusal(int status, std::string code, const QString& reason) {
  HttpResponse r =
      Json(status, QJsonObject{{QStringLiteral("error"),
                                QJsonObject{{QStringLiteral("code"), QString::fromStdString(code)},
                                            {QStringLiteral("reason"), reason}}}});
  r.refusal = std::move(code);
  return r;
}

HttpResponse NotFound() {
  return Refusal(404, "not_found", QStringLiteral("there is nothing here"));
}

HttpResponse Unavailable() {
  HttpResponse r =
      Refusal(503, "unavailable", QStringLiteral("the database is unavailable; try again soon"));
  r.headers.emplace_back("Retry-After", "5");
  return r;
}

HttpResponse NotAllowed(const char* allow) {
  HttpResponse r = Refusal(405, "method", QStringLiteral("that method is not allowed here"));
  r.headers.emplace_back("Allow", allow);
  return r;
}

QJsonObject EntryJson(const GameRow& g) {
  const QString id = QString::fromLatin1(g.id);
  return QJsonObject{
      {QStringLiteral("game"), id},
      {QStringLiteral("player"), QString::fromLatin1(g.playerId)},
      {QStringLiteral("name"), g.playerName},
      {QStringLiteral("score"), g.score},
      {QStringLiteral("rules"), g.rules},
      {QStringLiteral("frames"), g.frames},
      {QStringLiteral("length_ms"), static_cast<qint64>(g.playMs)},
      {QStringLiteral("date"), IsoTime(g.submittedMs)},
      {QStringLiteral("replay"), QStringLiteral("/games/") + id + QStringLiteral(".tvr")},
      {QStringLiteral("thumbnail"), QStringLiteral("/games/") + id + QStringLiteral(".png")},
      {QStringLiteral("video"), QStringLiteral("/games/") + id + QStringLiteral(".webm")}};
}

QJsonArray EntriesJson(const std::vector<BoardEntry>& entries) {
  QJsonArray out;
  for (const BoardEntry& e : entries) {
    QJsonObject o = EntryJson(e.game);
    o.insert(QStringLiteral("rank"), static_cast<qint64>(e.rank));
    out.append(o);
  }
  return out;
}

// A name from a JSON body {"name": "..."}; a refusal when there is none fit to keep.
std::optional<QString> NameOf(const QByteArray& body, HttpResponse* refusal) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (!doc.isObject() || !doc.object().value(QStringLiteral("name")).isString()) {
    *refusal = Refusal(400, "bad_request",
                       QStringLiteral("the body must be a JSON object with a \"name\" string"));
    return std::nullopt;
  }
  QString why;
  const QString name =
      CleanDisplayName(doc.object().value(QStringLiteral("name")).toString(), &why);
  if (name.isEmpty()) {
    *refusal = Refusal(400, "bad_name", why);
    return std::nullopt;
  }
  return name;
}

// The game's font, one per thread: a QFont is not shared between threads at work.
const QFont& ThreadFont() {
  thread_local const QFont font = WindowFont();
  return font;
}

// A tape over its size bound is 413, like the listener's own refusal. Every other fault in a tape
// is 422.
HttpResponse TapeRefusal(SubmissionFault fault, const QString& reason) {
  return Refusal(fault == SubmissionFault::kTooLarge ? 413 : 422,
                 std::string(SubmissionCode(fault)), reason);
}

}  // namespace

// The target split at its first '?': path segments, and the query parsed by QUrlQuery.
struct LeaderboardApi::Route {
  QStringList path;  // the segments after the leading '/'
  QUrlQuery query;
};

LeaderboardApi::LeaderboardApi(LeaderboardStore& store, WorkerPool& workers, VideoMaker* videos,
                               Metrics& metrics, const ServerClock& clock, ApiSettings settings)
    : store_(store),
      workers_(workers),
      videos_(videos),
      metrics_(metrics),
      clock_(clock),
      settings_(settings) {}

// Only these two exact targets, with no query string, get the tape-sized bound. Every other
// request, including GETs, gets kLargestOtherBody.
size_t LeaderboardApi::BodyLimit(std::string_view method, std::string_view target) {
  if (method == "POST" && (target == "/api/v1/games" || target == "/api/v1/check"))
    return kLargestTapeBody;
  return kLargestOtherBody;
}

// Every branch ends in exactly one call to `reply`, either here or, for queued work, later on a
// worker thread.
void LeaderboardApi::Handle(const HttpRequest& request, Reply reply) {
  const QByteArray target = QByteArray::fromStdString(request.target);
  const qsizetype mark = target.indexOf('?');
  Route route;
  // "/api/v1/boards/week?limit=10" splits into "", "api", "v1", "boards", "week". A target that
  // does not start with '/' has a non-empty first segment and is a 404.
  route.path = QString::fromLatin1(target.left(mark < 0 ? target.size() : mark)).split(u'/');
  if (route.path.isEmpty() || !route.path.front().isEmpty()) return reply(NotFound());
  // After the empty leading segment is removed, "/" becomes one empty segment, which is the page.
  // A trailing slash adds an empty last segment, so "/api/v1/games/" has four segments.
  route.path.removeFirst();
  if (mark >= 0) route.query = QUrlQuery(QString::fromLatin1(target.mid(mark + 1)));
  const QStringList& p = route.path;
  const std::string& m = request.method;

  if (p.size() == 1 && p[0].isEmpty()) {
    if (m != "GET") return reply(NotAllowed("GET"));
    return Page(request, reply);
  }
  if (p.size() == 1 && p[0] == QLatin1String("style.css")) {
    HttpResponse r;
    r.contentType = "text/css; charset=utf-8";
    r.body = PageStyle();
    return reply(std::move(r));
  }
  if (p.size() == 1 && p[0] == QLatin1String("healthz")) {
    if (!store_.Healthy()) return reply(Unavailable());
    HttpResponse r;
    r.contentType = "text/plain; charset=utf-8";
    r.body = "ok\n";
    return reply(std::move(r));
  }
  if (p.size() == 1 && p[0] == QLatin1String("metrics")) {
    HttpResponse r;
    r.contentType = "text/plain; version=0.0.4; charset=utf-8";
    r.body = metrics_.Text();
    return reply(std::move(r));
  }
  if (p.size() == 2 && p[0] == QLatin1String("games")) {
    if (m != "GET") return reply(NotAllowed("GET"));
    return GameFile(request, route, reply);
  }
  if (p.size() < 3 || p[0] != QLatin1String("api") || p[1] != QLatin1String("v1"))
    return reply(NotFound());
  const QString& what = p[2];
  // Players checks its own path length and method, because it serves both /players and
  // /players/<id>.
  if (what == QLatin1String("players")) return Players(request, route, reply);
  if (what == QLatin1String("tickets") && p.size() == 3) {
    if (m != "POST") return reply(NotAllowed("POST"));
    return Tickets(request, reply);
  }
  if (what == QLatin1String("games") && p.size() == 3) {
    if (m != "POST") return reply(NotAllowed("POST"));
    return Submit(request, reply);
  }
  if (what == QLatin1String("games") && p.size() == 4) {
    if (m != "GET") return reply(NotAllowed("GET"));
    return Games(request, route, reply);
  }
  if (what == QLatin1String("check") && p.size() == 3) {
    if (m != "POST") return reply(NotAllowed("POST"));
    return Check(request, reply);
  }
  if (what == QLatin1String("boards") && p.size() == 4) {
    if (m != "GET") return reply(NotAllowed("GET"));
    return Boards(request, route, reply);
  }
  reply(NotFound());
}

// Ranks are looked up by player, in the game's rules, for all time and for the week the game was
// submitted in. A missing rank is reported as 0. Either lookup failing makes the whole answer 503.
HttpResponse LeaderboardApi::Ranked(int status, const GameRow& game) {
  const int64_t weekMs = WeekStartMs(game.submittedMs);
  const Found<int64_t> all = store_.RankOf(game.rules, kAllTime, game.playerId);
  const Found<int64_t> week = store_.RankOf(game.rules, weekMs, game.playerId);
  if (!all.available || !week.available) return Unavailable();
  return Json(
      status,
      QJsonObject{
          {QStringLiteral("entry"), EntryJson(game)},
          {QStringLiteral("ranks"),
           QJsonObject{{QStringLiteral("all_time"), static_cast<qint64>(all.value.value_or(0))},
                       {QStringLiteral("week"), static_cast<qint64>(week.value.value_or(0))}}},
          {QStringLiteral("week"), IsoDate(weekMs)}});
}

// Returns true only after it has replied with 429. Callers must then return without replying
// again. A wait of 0 means the request was allowed, and the limiter has counted it.
bool LeaderboardApi::Limited(const std::string& key, const RateRule& rule, Reply& reply) {
  const int64_t wait = limiter_.Take(key, rule, clock_.NowMs());
  if (wait == 0) return false;
  HttpResponse r = Refusal(429, "rate_limited",
                           QStringLiteral("too many requests; try again in %1 s").arg(wait));
  r.headers.emplace_back("Retry-After", std::to_string(wait));
  reply(std::move(r));
  return true;
}

std::optional<PlayerRow> LeaderboardApi::Authenticate(const HttpRequest& request, Reply& reply) {
  const std::string_view auth = request.authorization;
  constexpr std::string_view kBearer = "Bearer ";
  // std::min keeps substr in range when the header is shorter than "Bearer "; such a header then
  // fails starts_with.
  const std::string_view token = auth.substr(std::min(auth.size(), kBearer.size()));
  if (!auth.starts_with(kBearer) ||
      !IsHexId(QByteArrayView(token.data(), static_cast<qsizetype>(token.size())), kTokenLength)) {
    HttpResponse r =
        Refusal(401, "no_token",
                QStringLiteral("this needs the player's token: Authorization: Bearer <token>"));
    r.headers.emplace_back("WWW-Authenticate", "Bearer");
    reply(std::move(r));
    return std::nullopt;
  }
  // Players are found by the SHA-256 of their token. The token itself is never stored; Players
  // returns it once, on creation.
  const QByteArray hash =
      Sha256Hex(QByteArrayView(token.data(), static_cast<qsizetype>(token.size())));
  const Found<PlayerRow> player = store_.PlayerByTokenHash(hash);
  if (!player.available) {
    reply(Unavailable());
    return std::nullopt;
  }
  // The stored hash is compared again in constant time, after the lookup has already matched it.
  if (!player.value || !ConstantTimeEqual(player.value->tokenHash, hash)) {
    HttpResponse r = Refusal(401, "bad_token", QStringLiteral("the token is no player's"));
    r.headers.emplace_back("WWW-Authenticate", "Bearer");
    reply(std::move(r));
    return std::nullopt;
  }
  return player.value;
}

void LeaderboardApi::Players(const HttpRequest& request, const Route& route, Reply& reply) {
  const QStringList& p = route.path;
  const std::string& m = request.method;
  // Creating a player: the name is checked before the rate limit, so a badly formed body uses none
  // of the address's allowance.
  if (p.size() == 3) {
    if (m != "POST") return reply(NotAllowed("POST"));
    HttpResponse refusal;
    const std::optional<QString> name = NameOf(request.body, &refusal);
    if (!name) return reply(std::move(refusal));
    if (Limited("players:" + request.client, settings_.playersPerAddress, reply)) return;
    const QByteArray token = RandomToken();
    const PlayerRow player{RandomId(), *name, Sha256Hex(token)};
    if (!store_.CreatePlayer(player, clock_.NowMs())) return reply(Unavailable());
    return reply(Json(201, QJsonObject{{QStringLiteral("id"), QString::fromLatin1(player.id)},
                                       {QStringLiteral("name"), player.name},
                                       {QStringLiteral("token"), QString::fromLatin1(token)}}));
  }
  // A path segment that is not a 32-hex id is a 404, the same as an unknown player.
  if (p.size() != 4 || !IsHexId(p[3].toLatin1(), kIdLength)) return reply(NotFound());
  const QByteArray id = p[3].toLatin1();
  if (m == "GET") {
    const Found<PlayerRow> player = store_.Player(id);
    if (!player.available) return reply(Unavailable());
    if (!player.value) return reply(NotFound());
    return reply(
        Json(200, QJsonObject{{QStringLiteral("id"), QString::fromLatin1(player.value->id)},
                              {QStringLiteral("name"), player.value->name}}));
  }
  if (m != "PATCH" && m != "DELETE") return reply(NotAllowed("GET, PATCH, DELETE"));
  const std::optional<PlayerRow> me = Authenticate(request, reply);
  if (!me) return;
  // A valid token for another player is a 403, not a 401.
  if (me->id != id)
    return reply(Refusal(403, "not_yours", QStringLiteral("a player can change only itself")));
  bool found = false;
  if (m == "PATCH") {
    HttpResponse refusal;
    const std::optional<QString> name = NameOf(request.body, &refusal);
    if (!name) return reply(std::move(refusal));
    if (!store_.Rename(id, *name, &found)) return reply(Unavailable());
    return reply(Json(200, QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                                       {QStringLiteral("name"), *name}}));
  }
  // Deletion answers 204 with an empty body.
  if (!store_.DeletePlayer(id, &found)) return reply(Unavailable());
  HttpResponse r;
  r.status = 204;
  reply(std::move(r));
}

void LeaderboardApi::Tickets(const HttpRequest& request, Reply& reply) {
  const std::optional<PlayerRow> me = Authenticate(request, reply);
  if (!me) return;
  // The per-player limit is checked first. Because of ||, a request refused there takes nothing
  // from the address's allowance.
  if (Limited("tickets:" + me->id.toStdString(), settings_.ticketsPerPlayer, reply) ||
      Limited("tickets@" + request.client, settings_.ticketsPerAddress, reply))
    return;
  TicketRow t;
  t.id = RandomId();
  t.playerId = me->id;
  t.seed = RandomSeed();
  t.issuedMs = clock_.NowMs();
  // For example, with a lifetime of 600000 ms, a ticket issued at t expires at t + 600000. Submit
  // refuses a tape received after that.
  t.expiresMs = t.issuedMs + settings_.ticketLifetimeMs;
  if (!store_.AddTicket(t)) return reply(Unavailable());
  reply(Json(201, QJsonObject{{QStringLiteral("id"), QString::fromLatin1(t.id)},
                              {QStringLiteral("seed"), FormatTicketSeed(t.seed)},
                              {QStringLiteral("issued"), IsoTime(t.issuedMs)},
                              {QStringLiteral("expires"), IsoTime(t.expiresMs)}}));
}

void LeaderboardApi::Submit(const HttpRequest& request, Reply& reply) {
  const std::optional<PlayerRow> me = Authenticate(request, reply);
  if (!me) return;
  // The hash of the body exactly as sent. Sending the same bytes again finds the recorded game
  // before any rate limit or replay.
  const QByteArray submittedSha = Sha256Hex(request.body);
  // The same tape again is the same entry, answered without playing it again.
  const Found<GameRow> known = store_.GameBySubmission(submittedSha);
  if (!known.available) return reply(Unavailable());
  if (known.value) {
    if (known.value->playerId != me->id)
      return reply(
          Refusal(403, "other_players_tape", QStringLiteral("the tape is another player's game")));
    return reply(Ranked(200, *known.value));
  }
  if (Limited("games:" + me->id.toStdString(), settings_.gamesPerPlayer, reply) ||
      Limited("games@" + request.client, settings_.gamesPerAddress, reply))
    return;
  // Copies for the worker: `request` and `me` do not outlive this call, and `reply` is captured by
  // value so it can answer from the worker's thread.
  const QByteArray body = request.body;
  const PlayerRow player = *me;
  const bool queued = workers_.Post([this, body, player, submittedSha, reply] {
    // Its size and form first, nothing played: they name the ticket to look up.
    const SubmittedTape read = ReadSubmission(body);
    if (!read.ok()) return reply(TapeRefusal(read.fault, read.reason));
    if (read.ticketId.isEmpty())
      return reply(
          Refusal(422, "no_ticket",
                  QStringLiteral(
                      "the game was played without a ticket: /api/v1/check checks it, unranked")));
    const QByteArray ticketId = read.ticketId.toLatin1();
    const Found<TicketRow> ticket = store_.Ticket(ticketId);
    if (!ticket.available) return reply(Unavailable());
    if (!ticket.value)
      return reply(Refusal(422, "unknown_ticket",
                           QStringLiteral("the game's ticket was not issued by this server")));
    if (ticket.value->playerId != player.id)
      return reply(Refusal(403, "foreign_ticket",
                           QStringLiteral("the game's ticket was issued to another player")));
    if (ticket.value->usedMs)
      return reply(Refusal(409, "used_ticket",
                           QStringLiteral("the game's ticket was used by another game")));
    // Taken when the worker starts, before the replay. Verification time therefore counts neither
    // toward the ticket's expiry nor toward sinceIssue.
    const int64_t received = clock_.NowMs();
    if (received > ticket.value->expiresMs)
      return reply(Refusal(
          422, "expired_ticket",
          QStringLiteral("the game's ticket expired at %1").arg(IsoTime(ticket.value->expiresMs))));
    const auto start = std::chrono::steady_clock::now();
    metrics_.Playing(1);
    const SubmissionResult check = VerifySubmission(read, ThreadFont(), ticket.value->seed);
    metrics_.Playing(-1);
    metrics_.Verification(
        check.ok(),
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!check.ok()) return reply(TapeRefusal(check.fault, check.reason));
    // A game cannot last longer than the time since its ticket was issued. For example, a ticket
    // issued at 10:00:00 and a tape received at 10:03:00 give 180000 ms, so a tape claiming 200000
    // ms is refused. max(0, …) keeps the message sensible if the clock went back.
    const int64_t sinceIssue = received - ticket.value->issuedMs;
    if (check.playedMs > sinceIssue)
      return reply(Refusal(
          422, "longer_than_ticket",
          QStringLiteral("the game lasted %1, longer than the %2 since its ticket was issued")
              .arg(MinutesSeconds(check.playedMs),
                   MinutesSeconds(std::max<int64_t>(0, sinceIssue)))));
    GameRow game;
    game.id = RandomId();
    game.playerId = player.id;
    game.playerName = player.name;
    game.ticketId = ticketId;
    // Hashes the tape as VerifySubmission returned it in `blanked`, not the bytes sent. Two copies
    // of one game therefore compare equal here even if their submitted hashes differ.
    game.tapeSha = Sha256Hex(check.blanked);
    game.submittedSha = submittedSha;
    game.rules = kRulesVersion;
    game.score = check.score;
    game.frames = check.frames;
    game.playMs = check.playedMs;
    game.submittedMs = received;
    const int64_t weekMs = WeekStartMs(received);
    int status = 201;
    switch (store_.RecordGame(game, check.blanked, weekMs)) {
      case LeaderboardStore::Recorded::Unavailable:
        return reply(Unavailable());
      case LeaderboardStore::Recorded::TicketUsed: {
        // Sent twice at once: the one recorded first is the entry, if it is this tape.
        const Found<GameRow> first = store_.GameByTicket(ticketId);
        if (!first.available) return reply(Unavailable());
        if (!first.value || first.value->tapeSha != game.tapeSha)
          return reply(Refusal(409, "used_ticket",
                               QStringLiteral("the game's ticket was used by another game")));
        // The other request recorded this same tape first. Its row is answered with 200, as a
        // repeat would be.
        game = *first.value;
        status = 200;
        break;
      }
      case LeaderboardStore::Recorded::Yes:
        break;
    }
    reply(Ranked(status, game));
  });
  // Post returned false and the work was not queued, so the client is told to retry instead of
  // waiting.
  if (!queued) {
    HttpResponse r =
        Refusal(429, "busy",
                QStringLiteral("the server is verifying as many games as it can; try again soon"));
    r.headers.emplace_back("Retry-After", "2");
    reply(std::move(r));
  }
}

// Needs no token and records nothing. It shares the "games@" address allowance with Submit, so
// checking cannot be used to get round the submission rate.
void LeaderboardApi::Check(const HttpRequest& request, Reply& reply) {
  if (Limited("games@" + request.client, settings_.gamesPerAddress, reply)) return;
  const QByteArray body = request.body;
  const bool queued = workers_.Post([this, body, reply] {
    const auto start = std::chrono::steady_clock::now();
    metrics_.Playing(1);
    const SubmissionResult check = CheckSubmission(body, ThreadFont());
    metrics_.Playing(-1);
    metrics_.Verification(
        check.ok(),
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    QJsonObject o{{QStringLiteral("verifies"), check.ok()}};
    if (check.ok()) {
      o.insert(QStringLiteral("score"), check.score);
      o.insert(QStringLiteral("frames"), check.frames);
      o.insert(QStringLiteral("length_ms"), static_cast<qint64>(check.playedMs));
      o.insert(QStringLiteral("rules"), kRulesVersion);
    } else {
      o.insert(QStringLiteral("code"), QString::fromLatin1(SubmissionCode(check.fault)));
      o.insert(QStringLiteral("reason"), check.reason);
    }
    // A tape that fails still gets 200: the answer carries the fault code and reason under
    // "verifies": false.
    reply(Json(200, o));
  });
  if (!queued) {
    HttpResponse r =
        Refusal(429, "busy",
                QStringLiteral("the server is verifying as many games as it can; try again soon"));
    r.headers.emplace_back("Retry-After", "2");
    reply(std::move(r));
  }
}

void LeaderboardApi::Boards(const HttpRequest&, const Route& route, Reply& reply) {
  const QString& which = route.path[3];
  if (which != QLatin1String("all") && which != QLatin1String("week")) return reply(NotFound());
  const QUrlQuery& q = route.query;
  // A missing key gives `fallback`. Text that is not a number, or is outside [low, high], clears
  // `ok` but still returns a value. All four keys are read before `ok` is tested, so one refusal
  // covers them all. For example, limit=0 or limit=500 is refused, and no limit gives 20.
  auto number = [&](const char* key, int64_t fallback, int64_t low, int64_t high, bool* ok) {
    const QString text = q.queryItemValue(QString::fromLatin1(key));
    if (text.isEmpty()) return fallback;
    bool parsed = false;
    const int64_t value = text.toLongLong(&parsed);
    if (!parsed || value < low || value > high) *ok = false;
    return value;
  };
  bool ok = true;
  const int32_t rules = static_cast<int32_t>(number("rules", kRulesVersion, 1, 1'000'000, &ok));
  const int limit = static_cast<int>(number("limit", kDefaultRows, 1, kMostRows, &ok));
  const int64_t offset = number("offset", 0, 0, 1'000'000'000, &ok);
  // `side` is used only with `around`, and `limit` and `offset` only without it. Each is still
  // range-checked whichever is used.
  const int side = static_cast<int>(number("side", 5, 0, 50, &ok));
  if (!ok)
    return reply(Refusal(400, "bad_request",
                         QStringLiteral("rules, limit, offset or side is out of range")));
  int64_t period = kAllTime;
  if (which == QLatin1String("week")) {
    // By default, the week that holds the server's current time. A `week` date gives the week
    // holding that day's UTC midnight, so any day of the week names it.
    period = WeekStartMs(clock_.NowMs());
    const QString week = q.queryItemValue(QStringLiteral("week"));
    if (!week.isEmpty()) {
      const QDate date = QDate::fromString(week, Qt::ISODate);
      if (!date.isValid())
        return reply(
            Refusal(400, "bad_request", QStringLiteral("week must be a date, YYYY-MM-DD")));
      period = WeekStartMs(date.startOfDay(Qt::UTC).toMSecsSinceEpoch());
    }
  }
  Found<std::vector<BoardEntry>> entries;
  const QString around = q.queryItemValue(QStringLiteral("around"));
  if (!around.isEmpty()) {
    // An `around` that is not a 32-hex id is treated as an unknown player: 404.
    if (!IsHexId(around.toLatin1(), kIdLength)) return reply(NotFound());
    entries = store_.Around(rules, period, around.toLatin1(), side);
  } else {
    entries = store_.Board(rules, period, limit, offset);
  }
  if (!entries.available) return reply(Unavailable());
  QJsonObject o{{QStringLiteral("board"), which},
                {QStringLiteral("rules"), rules},
                {QStringLiteral("entries"), EntriesJson(*entries.value)}};
  if (period != kAllTime) o.insert(QStringLiteral("week"), IsoDate(period));
  reply(Json(200, o));
}

void LeaderboardApi::Games(const HttpRequest&, const Route& route, Reply& reply) {
  const QByteArray id = route.path[3].toLatin1();
  if (!IsHexId(id, kIdLength)) return reply(NotFound());
  const Found<GameRow> game = store_.Game(id);
  if (!game.available) return reply(Unavailable());
  if (!game.value) return reply(NotFound());
  reply(Json(200, EntryJson(*game.value)));
}

void LeaderboardApi::GameFile(const HttpRequest&, const Route& route, Reply& reply) {
  const QString& file = route.path[1];
  // Split at the first dot: "<id>.png" gives "png", but "<id>.tar.png" gives "tar.png" and so a
  // 404. A name with no dot has an empty kind.
  const qsizetype dot = file.indexOf(u'.');
  const QByteArray id = file.left(dot).toLatin1();
  const QString kind = dot < 0 ? QString() : file.mid(dot + 1);
  if (!IsHexId(id, kIdLength)) return reply(NotFound());
  LeaderboardStore::Media media;
  HttpResponse r;
  if (kind == QLatin1String("tvr")) {
    media = LeaderboardStore::Media::Tape;
    r.contentType = kReplayMime;
    r.headers.emplace_back("Content-Disposition",
                           "attachment; filename=\"torvane-" + id.toStdString() + ".tvr\"");
  } else if (kind == QLatin1String("png")) {
    media = LeaderboardStore::Media::Thumbnail;
    r.contentType = "image/png";
  } else if (kind == QLatin1String("webm")) {
    media = LeaderboardStore::Media::Video;
    r.contentType = "video/webm";
  } else {
    return reply(NotFound());
  }
  const Found<QByteArray> stored = store_.MediaOf(id, media);
  if (!stored.available) return reply(Unavailable());
  if (!stored.value) return reply(NotFound());
  // Set before the thumbnail branch, so the copy of `r` given to the worker carries this header
  // and the content type too.
  r.headers.emplace_back("Cache-Control", "public, max-age=86400");
  // A stored but empty value means the media exists but is not made yet. A missing value means
  // there is no such game.
  if (!stored.value->isEmpty()) {
    r.body = *stored.value;
    return reply(std::move(r));
  }
  if (media == LeaderboardStore::Media::Thumbnail) {
    // Made once, on the first request, and kept.
    const bool queued = workers_.Post([this, id, r, reply]() mutable {
      const Found<QByteArray> tape = store_.MediaOf(id, LeaderboardStore::Media::Tape);
      if (!tape.available || !tape.value) return reply(Unavailable());
      r.body = ThumbnailOfTape(*tape.value);
      if (r.body.isEmpty())
        return reply(Refusal(500, "no_picture", QStringLiteral("the picture cannot be made")));
      store_.StoreMedia(id, LeaderboardStore::Media::Thumbnail, r.body);
      reply(std::move(r));
    });
    if (!queued) {
      HttpResponse busy =
          Refusal(429, "busy", QStringLiteral("the server is busy; try again soon"));
      busy.headers.emplace_back("Retry-After", "2");
      reply(std::move(busy));
    }
    return;
  }
  if (!videos_)
    return reply(Refusal(404, "no_video", QStringLiteral("this server makes no videos")));
  // Videos are never served from this branch: a video not yet stored is only asked for, and the
  // client is told to come back.
  switch (videos_->Ask(id)) {
    case VideoMaker::Asked::Making: {
      HttpResponse making =
          Json(202, QJsonObject{{QStringLiteral("status"), QStringLiteral("making")}});
      making.headers.emplace_back("Retry-After", "5");
      return reply(std::move(making));
    }
    case VideoMaker::Asked::Busy: {
      HttpResponse busy =
          Refusal(429, "busy", QStringLiteral("the server is making other videos; try again soon"));
      busy.headers.emplace_back("Retry-After", "30");
      return reply(std::move(busy));
    }
    case VideoMaker::Asked::Failed:
      return reply(Refusal(500, "no_video", QStringLiteral("the video cannot be made")));
  }
}

void LeaderboardApi::Page(const HttpRequest& request, Reply& reply) {
  const int64_t weekMs = WeekStartMs(clock_.NowMs());
  // The page always shows the current rules' boards, with the default row count, for all time and
  // the current week.
  const Found<std::vector<BoardEntry>> all = store_.Board(kRulesVersion, kAllTime, kDefaultRows, 0);
  const Found<std::vector<BoardEntry>> week = store_.Board(kRulesVersion, weekMs, kDefaultRows, 0);
  if (!all.available || !week.available) return reply(Unavailable());
  HttpResponse r;
  r.contentType = "text/html; charset=utf-8";
  r.body =
      BoardPage(*all.value, *week.value, weekMs, kRulesVersion, LanguageOf(request.acceptLanguage));
  // The page's language comes from Accept-Language, so caches must keep one copy for each header
  // value.
  r.headers.emplace_back("Vary", "Accept-Language");
  reply(std::move(r));
}

}  // namespace torvane
