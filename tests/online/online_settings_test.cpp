// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/online_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

namespace torvane {
namespace {

OnlineSettings Joined() {
  return OnlineSettings{QStringLiteral("http://127.0.0.1:8710"), QStringLiteral("Ann 安"),
                        QStringLiteral("0123456789abcdef0123456789abcdef"),
                        QStringLiteral("f00d") + QString(60, u'e'), std::nullopt};
}

int ModeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 0777);
}

TEST(OnlineSettingsTest, LiveInTheConfigurationFolderTheEnvironmentNames) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* path;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"/cfg", "/home/ann", "/cfg/torvane/online.json"},
           {"", "/home/ann", "/home/ann/.config/torvane/online.json"},
           // The basedir rules take only an absolute path.
           {"relative/cfg", "/home/ann", "/home/ann/.config/torvane/online.json"},
           {"", "", ""},
       }) {
    QProcessEnvironment env;
    if (*c.xdg) env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromUtf8(c.xdg));
    if (*c.home) env.insert(QStringLiteral("HOME"), QString::fromUtf8(c.home));
    EXPECT_EQ(OnlineSettingsPath(env), QString::fromUtf8(c.path)) << c.xdg << " " << c.home;
  }
}

TEST(OnlineSettingsTest, AreKeptWholeAndReadableByThePlayerAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cfg/torvane/online.json"));
  EXPECT_FALSE(LoadOnlineSettings(path));
  OnlineSettings s = Joined();
  s.ticket = KeptTicket{Ticket{QStringLiteral("9f2c04e1b7a3d655"), 0x0123456789abcdefULL},
                        QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC)};
  ASSERT_TRUE(SaveOnlineSettings(path, s));
  EXPECT_EQ(ModeOf(path), 0600);
  EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("cfg/torvane"))), 0700);
  const std::optional<OnlineSettings> read = LoadOnlineSettings(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->server, s.server);
  EXPECT_EQ(read->name, s.name);
  EXPECT_EQ(read->playerId, s.playerId);
  EXPECT_EQ(read->token, s.token);
  ASSERT_TRUE(read->ticket);
  EXPECT_EQ(read->ticket->ticket.id, s.ticket->ticket.id);
  EXPECT_EQ(read->ticket->ticket.seed, s.ticket->ticket.seed);
  EXPECT_EQ(read->ticket->expires, s.ticket->expires);

  // A file the player made readable to others is made private again when written.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  s.ticket.reset();
  ASSERT_TRUE(SaveOnlineSettings(path, s));
  EXPECT_EQ(ModeOf(path), 0600);
  EXPECT_FALSE(LoadOnlineSettings(path)->ticket);

  EXPECT_TRUE(RemoveOnlineSettings(path));
  EXPECT_FALSE(LoadOnlineSettings(path));
  EXPECT_TRUE(RemoveOnlineSettings(path));
}

TEST(OnlineSettingsTest, AFileThatHoldsNoSettingsIsNoPlayerAndADamagedTicketNoTicket) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("online.json"));
  const auto write = [&](const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  for (const QByteArray& bytes : {
           QByteArray(),
           QByteArray("not json"),
           QByteArray("[]"),
           QByteArray(R"({"server":"ftp://x","name":"a","player":"ab","token":"cd"})"),
           QByteArray(R"({"server":"https://x","name":"","player":"ab","token":"cd"})"),
           QByteArray(R"({"server":"https://x","name":"a","player":"../x","token":"cd"})"),
           QByteArray(R"({"server":"https://x","name":"a","player":"ab","token":"c d"})"),
           QByteArray(200'000, ' '),
       }) {
    write(bytes);
    EXPECT_FALSE(LoadOnlineSettings(path)) << bytes.left(80).toStdString();
  }
  write(R"({"server":"https://x/","name":"a","player":"ab","token":"cd",)"
        R"("ticket":{"id":"ab","seed":"xyz","expires":"2026-12-15T12:00:00Z"}})");
  const std::optional<OnlineSettings> s = LoadOnlineSettings(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->server, QStringLiteral("https://x"));
  EXPECT_FALSE(s->ticket);
}

TEST(OnlineSettingsTest, AGameTakesTheKeptTicketOnlyWithHoursOfItsLifeLeft) {
  const QDateTime now(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
  struct Case {
    qint64 lifeLeftSecs;
    bool taken;
  };
  for (const Case& c : {Case{23 * 3600, true}, Case{3 * 3600 + 1, true}, Case{3 * 3600 - 1, false},
                        Case{0, false}, Case{-3600, false}}) {
    OnlineSettings s = Joined();
    s.ticket = KeptTicket{Ticket{QStringLiteral("ab12"), 7}, now.addSecs(c.lifeLeftSecs)};
    const std::optional<Ticket> t = TakeTicket(s, now);
    EXPECT_EQ(t.has_value(), c.taken) << c.lifeLeftSecs;
    if (t) {
      EXPECT_EQ(t->seed, 7U);
    }
    // Taken or dropped, it is kept no more.
    EXPECT_FALSE(s.ticket);
  }
  OnlineSettings none = Joined();
  EXPECT_FALSE(TakeTicket(none, now));
}

TEST(OnlineSettingsTest, AServersAddressIsMadePlainOrRefused) {
  struct Case {
    const char* typed;
    const char* plain;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"https://scores.example.org", "https://scores.example.org"},
           {"  https://scores.example.org/  ", "https://scores.example.org"},
           {"http://127.0.0.1:8710/", "http://127.0.0.1:8710"},
           {"http://localhost:8710", "http://localhost:8710"},
           {"http://[::1]:8710", "http://[::1]:8710"},
           // The token would cross the network in the clear.
           {"http://scores.example.org", ""},
           {"http://192.168.1.20:8710", ""},
           {"https://example.org/torvane//", "https://example.org/torvane"},
           {"HTTPS://Example.org", "https://example.org"},
           {"example.org", ""},
           {"ftp://example.org", ""},
           {"file:///etc/passwd", ""},
           {"https://ann:secret@example.org", ""},
           {"https://example.org/?q=1", ""},
           {"https://example.org/#top", ""},
           {"javascript:alert(1)", ""},
           {"", ""},
       }) {
    EXPECT_EQ(NormalizedServer(QString::fromUtf8(c.typed)), QString::fromUtf8(c.plain)) << c.typed;
  }
}

}  // namespace
}  // namespace torvane
