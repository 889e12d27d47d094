// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/online_play.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "online/fake_server.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

using testing::FakeServer;
using testing::RunUntil;

const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);

struct Folder {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("torvane/online.json"));

  void Join(const QString& server, std::optional<KeptTicket> ticket) {
    ASSERT_TRUE(SaveOnlineSettings(path, {server, QStringLiteral("Ann"), QStringLiteral("ab12"),
                                          QStringLiteral("cd34"), std::move(ticket)}));
  }
};

KeptTicket Fresh() {
  return {Ticket{QStringLiteral("ee01"), 42}, kNow.addDays(1)};
}

TEST(OnlinePlayTest, APlayerWhoNeverJoinedPlaysAsEverAndNothingIsAsked) {
  testing::TestApp();
  Folder folder;
  OnlinePlay play(folder.path, true, kNow);
  EXPECT_FALSE(play.Joined());
  EXPECT_FALSE(play.GameTicket());
  play.Start();
  EXPECT_FALSE(LoadOnlineSettings(folder.path));
  EXPECT_FALSE(QFileInfo::exists(folder.path));
}

TEST(OnlinePlayTest, ARankedGameTakesTheKeptTicketOnceAndFetchesTheNextOnceItRuns) {
  testing::TestApp();
  FakeServer server;
  server.Queue(
      {201, R"({"id":"ff02","seed":"00000000000000ff","expires":"2026-12-15T13:00:00Z"})"});
  Folder folder;
  folder.Join(server.Address(), Fresh());
  OnlinePlay play(folder.path, true, kNow);
  ASSERT_TRUE(play.GameTicket());
  EXPECT_EQ(play.GameTicket()->id, QStringLiteral("ee01"));
  EXPECT_EQ(play.GameTicket()->seed, 42U);
  // Nothing is written or asked before the game runs.
  EXPECT_TRUE(LoadOnlineSettings(folder.path)->ticket);
  EXPECT_TRUE(server.Requests().isEmpty());
  play.Start();
  // The ticket taken is kept no more, at once.
  EXPECT_FALSE(LoadOnlineSettings(folder.path)->ticket);
  ASSERT_TRUE(RunUntil([&] { return LoadOnlineSettings(folder.path)->ticket.has_value(); }));
  const KeptTicket next = *LoadOnlineSettings(folder.path)->ticket;
  EXPECT_EQ(next.ticket.id, QStringLiteral("ff02"));
  EXPECT_EQ(next.ticket.seed, 0xffU);
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_EQ(server.Requests()[0].path, "/api/v1/tickets");
  EXPECT_EQ(server.Requests()[0].headers.value("authorization"), "Bearer cd34");
}

TEST(OnlinePlayTest, AnUnrankedGameLeavesTheTicketForTheNextAndAFailedFetchKeepsNothing) {
  testing::TestApp();
  FakeServer server;
  Folder folder;
  folder.Join(server.Address(), Fresh());
  {
    // Dealt from a chosen seed, or leaving no replay.
    OnlinePlay play(folder.path, false, kNow);
    EXPECT_TRUE(play.Joined());
    EXPECT_FALSE(play.GameTicket());
    play.Start();
    EXPECT_EQ(LoadOnlineSettings(folder.path)->ticket->ticket.id, QStringLiteral("ee01"));
    EXPECT_TRUE(server.Requests().isEmpty());
  }
  // No ticket kept: the game is unranked and asks for the next one; the server fails.
  folder.Join(server.Address(), std::nullopt);
  server.Queue({503, ""});
  OnlinePlay play(folder.path, true, kNow);
  EXPECT_FALSE(play.GameTicket());
  play.Start();
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }));
  RunUntil([] { return false; }, 200);
  EXPECT_FALSE(LoadOnlineSettings(folder.path)->ticket);
}

TEST(OnlinePlayTest, ATicketThatCameAfterThePlayerLeftIsNotKept) {
  testing::TestApp();
  FakeServer server;
  server.Queue(
      {.status = 201,
       .body = R"({"id":"ff02","seed":"00000000000000ff","expires":"2026-12-15T13:00:00Z"})",
       .stall = false});
  Folder folder;
  folder.Join(server.Address(), std::nullopt);
  OnlinePlay play(folder.path, true, kNow);
  ASSERT_TRUE(RemoveOnlineSettings(folder.path));
  play.Start();
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }));
  RunUntil([] { return false; }, 200);
  EXPECT_FALSE(QFileInfo::exists(folder.path));
}

}  // namespace
}  // namespace torvane
