// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/leaderboard_client.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>

#include "build_config.h"
#include "online/fake_server.h"
#include "online/membership.h"
#include "online/online_settings.h"
#include "online/outbox_sender.h"
#include "online/retry_schedule.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

using testing::FakeServer;
using testing::RunUntil;
using Outcome = ServerAnswer::Outcome;

constexpr const char* kPlayerId = "0123456789abcdef0123456789abcdef";
const QByteArray kToken(64, 'a');

TEST(ServerAnswerTest, SortsWhatTheServerSaidIntoDoneRefusedOrTryLater) {
  struct Case {
    int status;
    const char* body;
    const char* retryAfter;
    Outcome outcome;
    const char* code;
    const char* reason;
    int64_t retryAfterMs;
  };
  for (const Case& c : std::initializer_list<Case>{
           {201, R"({"entry":{}})", "", Outcome::kDone, "", "", 0},
           {204, "", "", Outcome::kDone, "", "", 0},
           {422, R"({"error":{"code":"used_ticket","reason":"the ticket\n was used"}})", "",
            Outcome::kRefused, "used_ticket", "the ticket was used", 0},
           {404, "<html>", "", Outcome::kRefused, "", "the server answered 404", 0},
           {429, R"({"error":{"code":"rate_limited","reason":"slow down"}})", " 7 ",
            Outcome::kTryLater, "rate_limited", "slow down", 7000},
           {503, "", "2", Outcome::kTryLater, "", "the server answered 503", 2000},
           {500, "", "soon", Outcome::kTryLater, "", "the server answered 500", 0},
           {408, "", "", Outcome::kTryLater, "", "the server answered 408", 0},
           // An absurd wait is cut to an hour.
           {503, "", "99999999", Outcome::kTryLater, "", "the server answered 503", 3'600'000},
       }) {
    const ServerAnswer a = SortAnswer(c.status, c.body, c.retryAfter, {});
    SCOPED_TRACE(c.status);
    EXPECT_EQ(a.outcome, c.outcome);
    EXPECT_EQ(a.code.toStdString(), c.code);
    EXPECT_EQ(a.reason.toStdString(), c.reason);
    EXPECT_EQ(a.retryAfterMs, c.retryAfterMs);
  }
  const ServerAnswer none = SortAnswer(0, {}, {}, QStringLiteral("Connection refused"));
  EXPECT_EQ(none.outcome, Outcome::kTryLater);
  EXPECT_EQ(none.reason, QStringLiteral("Connection refused"));
}

TEST(LeaderboardClientTest, AsksTheApiWithTheTokenAndTheRightBodies) {
  testing::TestApp();
  FakeServer server;
  server.Queue({201, R"({"id":"ab","name":"Ann","token":"cd"})"});
  server.Queue({201, R"({"id":"ef","seed":"0123456789abcdef","expires":"2026-12-15T12:00:00Z"})"});
  server.Queue({201, R"({"entry":{"score":120},"ranks":{"week":3,"all_time":41}})"});
  server.Queue({204, ""});
  LeaderboardClient client(server.Address());
  std::vector<ServerAnswer> answers;
  const auto keep = [&answers](const ServerAnswer& a) { answers.push_back(a); };
  client.CreatePlayer(QStringLiteral("Ann \"<b>\""), keep);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
  client.NewTicket(QString::fromLatin1(kToken), keep);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  client.SubmitGame(QString::fromLatin1(kToken), "torvane-replay 2\n", keep);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }));
  client.DeletePlayer(QString::fromLatin1(kPlayerId), QString::fromLatin1(kToken), keep);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 4; }));
  for (const ServerAnswer& a : answers) EXPECT_TRUE(a.done());
  EXPECT_EQ(answers[0].body.value(QStringLiteral("token")).toString(), QStringLiteral("cd"));

  const QList<FakeServer::Request>& r = server.Requests();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0].method, "POST");
  EXPECT_EQ(r[0].path, "/api/v1/players");
  EXPECT_EQ(QJsonDocument::fromJson(r[0].body)["name"].toString(), QStringLiteral("Ann \"<b>\""));
  EXPECT_FALSE(r[0].headers.contains("authorization"));
  EXPECT_EQ(r[1].path, "/api/v1/tickets");
  EXPECT_EQ(r[1].headers.value("authorization"), "Bearer " + kToken);
  EXPECT_EQ(r[2].path, "/api/v1/games");
  EXPECT_EQ(r[2].headers.value("content-type"), TORVANE_REPLAY_MIME_TYPE);
  EXPECT_EQ(r[2].body, "torvane-replay 2\n");
  EXPECT_EQ(r[3].method, "DELETE");
  EXPECT_EQ(r[3].path, QByteArray("/api/v1/players/") + kPlayerId);
  EXPECT_EQ(r[3].headers.value("authorization"), "Bearer " + kToken);
}

TEST(LeaderboardClientTest, AServerThatSaysNothingOrIsGoneIsTriedLaterAndNeverWaitedOn) {
  testing::TestApp();
  FakeServer server;
  server.Queue({.stall = true});
  LeaderboardClient slow(server.Address(), 300);
  std::optional<ServerAnswer> stalled;
  QElapsedTimer took;
  took.start();
  slow.NewTicket(QString::fromLatin1(kToken), [&](const ServerAnswer& a) { stalled = a; });
  // The call itself returns at once; the answer comes when the time-out strikes.
  EXPECT_LT(took.elapsed(), 250);
  ASSERT_TRUE(RunUntil([&] { return stalled.has_value(); }));
  EXPECT_EQ(stalled->outcome, Outcome::kTryLater);
  EXPECT_EQ(stalled->status, 0);

  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const quint16 port = closed.serverPort();
  closed.close();
  LeaderboardClient gone(QStringLiteral("http://127.0.0.1:%1").arg(port));
  std::optional<ServerAnswer> refused;
  gone.NewTicket(QString::fromLatin1(kToken), [&](const ServerAnswer& a) { refused = a; });
  ASSERT_TRUE(RunUntil([&] { return refused.has_value(); }));
  EXPECT_EQ(refused->outcome, Outcome::kTryLater);
  EXPECT_FALSE(refused->reason.isEmpty());
}

// The game's outbox with one recorded game in it, under the settings of a joined player.
struct Joined {
  QTemporaryDir dir;
  Outbox outbox{dir.filePath(QStringLiteral("outbox"))};
  QString settingsPath = dir.filePath(QStringLiteral("cfg/torvane/online.json"));

  QString Add(const QString& name) {
    QDir().mkpath(outbox.Dir());
    const QString entry = outbox.Dir() + QLatin1Char('/') + name;
    QFile::copy(QStringLiteral(TORVANE_SOURCE_DIR "/tests/replays/quick_exit.tvr"), entry);
    return entry;
  }
  OnlineSettings Settings(const QString& server) const {
    return {server, QStringLiteral("Ann"), QString::fromLatin1(kPlayerId),
            QString::fromLatin1(kToken), std::nullopt};
  }
};

struct Sent {
  std::vector<SentGame> games;
  bool done = false;
};

TEST(OutboxSenderTest, SendsEachGameTriesAgainAfterPausesAndEmptiesTheOutbox) {
  testing::TestApp();
  FakeServer server;
  server.Queue({503, "", "Retry-After: 0\r\n"});
  server.Queue({.stall = true});
  server.Queue({201, R"({"entry":{"score":120},"ranks":{"week":3,"all_time":41}})"});
  server.Queue({422, R"({"error":{"code":"used_ticket","reason":"the ticket was used"}})"});
  Joined joined;
  const QString first = joined.Add(QStringLiteral("2026-12-14_10-00-00.tvr"));
  const QString second = joined.Add(QStringLiteral("2026-12-13_09-00-00.tvr"));
  LeaderboardClient client(server.Address(), 500);
  int64_t now = 0;
  RetrySchedule schedule([&now] { return now; },
                         {.firstMs = 10, .longestMs = 40, .patienceMs = 60'000});
  OutboxSender sender(joined.outbox, joined.Settings(server.Address()), client, schedule);
  Sent sent;
  sender.Start(
      first, [&](const SentGame& g) { sent.games.push_back(g); }, [&] { sent.done = true; });
  ASSERT_TRUE(RunUntil([&] { return sent.done; }));
  ASSERT_EQ(sent.games.size(), 2U);
  // The one named first goes first, then the rest of the outbox.
  EXPECT_EQ(sent.games[0].entry, first);
  EXPECT_EQ(sent.games[0].result, SentGame::Result::kRanked);
  EXPECT_EQ(sent.games[0].week, 3);
  EXPECT_EQ(sent.games[0].allTime, 41);
  EXPECT_EQ(sent.games[0].score, 120);
  EXPECT_EQ(sent.games[1].entry, second);
  EXPECT_EQ(sent.games[1].result, SentGame::Result::kRefused);
  EXPECT_EQ(sent.games[1].code, QStringLiteral("used_ticket"));
  EXPECT_TRUE(joined.outbox.Entries().isEmpty());
  ASSERT_EQ(server.Requests().size(), 4);
  // What is sent is the replay, the names of the others on its leaderboard blanked.
  const QByteArray body = server.Requests()[0].body;
  EXPECT_TRUE(body.startsWith("torvane-replay ")) << body.left(40).toStdString();
  EXPECT_EQ(server.Requests()[0].headers.value("authorization"), "Bearer " + kToken);
}

TEST(OutboxSenderTest, AServerOutOfReachLeavesEveryGameWaitingOnceThePatienceRunsOut) {
  testing::TestApp();
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
  closed.close();
  Joined joined;
  const QString first = joined.Add(QStringLiteral("2026-12-14_10-00-00.tvr"));
  joined.Add(QStringLiteral("2026-12-13_09-00-00.tvr"));
  LeaderboardClient client(address, 500);
  int64_t now = 0;
  // Every try takes the fake clock a second on: the patience allows three.
  RetrySchedule schedule([&now] { return now += 1000; },
                         {.firstMs = 10, .longestMs = 10, .patienceMs = 3'500});
  OutboxSender sender(joined.outbox, joined.Settings(address), client, schedule);
  Sent sent;
  sender.Start(
      first, [&](const SentGame& g) { sent.games.push_back(g); }, [&] { sent.done = true; });
  ASSERT_TRUE(RunUntil([&] { return sent.done; }));
  ASSERT_EQ(sent.games.size(), 1U);
  EXPECT_EQ(sent.games[0].result, SentGame::Result::kNotYet);
  EXPECT_EQ(joined.outbox.Entries().size(), 2);
}

TEST(OutboxSenderTest, AGameAnotherProcessSendsIsLeftToItAndADamagedOneGoes) {
  testing::TestApp();
  FakeServer server;
  Joined joined;
  const QString claimed = joined.Add(QStringLiteral("2026-12-14_10-00-00.tvr"));
  const QString damaged = joined.outbox.Dir() + QStringLiteral("/2026-12-14_11-00-00.tvr");
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("torvane-replay 1\nrules x\n");
  }
  std::unique_ptr<QLockFile> other = Outbox::Claim(claimed);
  ASSERT_TRUE(other);
  LeaderboardClient client(server.Address(), 500);
  RetrySchedule schedule([] { return int64_t{0}; });
  OutboxSender sender(joined.outbox, joined.Settings(server.Address()), client, schedule);
  Sent sent;
  sender.Start(
      claimed, [&](const SentGame& g) { sent.games.push_back(g); }, [&] { sent.done = true; });
  ASSERT_TRUE(RunUntil([&] { return sent.done; }));
  ASSERT_EQ(sent.games.size(), 1U);
  EXPECT_EQ(sent.games[0].entry, damaged);
  EXPECT_EQ(sent.games[0].result, SentGame::Result::kRefused);
  EXPECT_EQ(joined.outbox.Entries(), QStringList{claimed});
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST(MembershipTest, JoiningKeepsThePlayerAndItsFirstTicketLeavingDeletesBoth) {
  testing::TestApp();
  FakeServer server;
  server.Queue({201, QByteArray(R"({"id":")") + kPlayerId + R"(","name":"Ann","token":")" + kToken +
                         R"("})"});
  server.Queue(
      {201, R"({"id":"ef01","seed":"0123456789abcdef","expires":"2026-12-15T12:00:00Z"})"});
  Joined joined;
  LeaderboardClient client(server.Address(), 2000);
  std::optional<ErrandEnd> end;
  JoinOnline(client, joined.settingsPath, server.Address(), QStringLiteral("Ann"),
             [&](const ErrandEnd& e) { end = e; });
  ASSERT_TRUE(RunUntil([&] { return end.has_value(); }));
  EXPECT_EQ(end->exitStatus, 0);
  // The token is never said.
  EXPECT_FALSE(end->terminal.contains(QString::fromLatin1(kToken)));
  EXPECT_FALSE(end->notice.contains(QString::fromLatin1(kToken)));
  std::optional<OnlineSettings> kept = LoadOnlineSettings(joined.settingsPath);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->token, QString::fromLatin1(kToken));
  ASSERT_TRUE(kept->ticket);
  EXPECT_EQ(kept->ticket->ticket.seed, 0x0123456789abcdefULL);

  // Joined already: nothing is asked of the server.
  end.reset();
  JoinOnline(client, joined.settingsPath, server.Address(), QStringLiteral("Bob"),
             [&](const ErrandEnd& e) { end = e; });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exitStatus, 1);
  EXPECT_EQ(server.Requests().size(), 2);

  // A server out of reach deletes nothing.
  joined.Add(QStringLiteral("2026-12-14_10-00-00.tvr"));
  server.Queue({503, ""});
  end.reset();
  LeaveOnline(client, joined.settingsPath, joined.outbox, [&](const ErrandEnd& e) { end = e; });
  ASSERT_TRUE(RunUntil([&] { return end.has_value(); }));
  EXPECT_EQ(end->exitStatus, 1);
  EXPECT_TRUE(LoadOnlineSettings(joined.settingsPath));
  EXPECT_EQ(joined.outbox.Entries().size(), 1);

  server.Queue({204, ""});
  end.reset();
  LeaveOnline(client, joined.settingsPath, joined.outbox, [&](const ErrandEnd& e) { end = e; });
  ASSERT_TRUE(RunUntil([&] { return end.has_value(); }));
  EXPECT_EQ(end->exitStatus, 0);
  EXPECT_EQ(server.Requests().back().method, "DELETE");
  EXPECT_FALSE(LoadOnlineSettings(joined.settingsPath));
  EXPECT_TRUE(joined.outbox.Entries().isEmpty());
}

TEST(MembershipTest, AJoinTheServerRefusesKeepsNothing) {
  testing::TestApp();
  FakeServer server;
  server.Queue({400, R"({"error":{"code":"bad_name","reason":"the name is empty"}})"});
  Joined joined;
  LeaderboardClient client(server.Address(), 2000);
  std::optional<ErrandEnd> end;
  JoinOnline(client, joined.settingsPath, server.Address(), QStringLiteral("x"),
             [&](const ErrandEnd& e) { end = e; });
  ASSERT_TRUE(RunUntil([&] { return end.has_value(); }));
  EXPECT_EQ(end->exitStatus, 1);
  EXPECT_TRUE(end->terminal.contains(QStringLiteral("the name is empty")));
  EXPECT_FALSE(LoadOnlineSettings(joined.settingsPath));
}

}  // namespace
}  // namespace torvane
