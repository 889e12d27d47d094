// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "build_config.h"
#include "platform/clock_seeds.h"
#include "platform/installation.h"
#include "platform/single_instance.h"
#include "platform/socket_repaints.h"
#include "platform/start_notification.h"
#include "platform/system_date.h"
#include "support/qt_app.h"
#include "support/scoped_env.h"

namespace torvane {
namespace {

TEST(SingleInstance, SecondCopyIsRefusedAndAStaleLockIsTakenOver) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("run/torvane.lock"));
  {
    SingleInstance first(path);
    ASSERT_TRUE(first.Acquire());
    SingleInstance second(path);
    EXPECT_FALSE(second.Acquire());
  }
  // A lock left by a process that no longer exists: pid 2^22+1 is above Linux's limit.
  QFile stale(path);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("4194305\ntest_platform\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  stale.close();
  SingleInstance next(path);
  EXPECT_TRUE(next.Acquire());
}

TEST(SystemDate, TodayFitsADateRecord) {
  QStringEncoder gbk("GBK");
  const QByteArray bytes = gbk.encode(SystemDate().Today());
  EXPECT_FALSE(gbk.hasError());
  EXPECT_GT(bytes.size(), 0);
  EXPECT_LE(bytes.size(), 16);
}

TEST(Installation, OnlyTheInstalledProgramDirectoryCounts) {
  const QString installed = QStringLiteral(TORVANE_INSTALLED_PROGRAM_DIR);
  if (QDir::isAbsolutePath(installed)) GTEST_SKIP() << "the cases are relative to a prefix";
  const struct {
    QString dir;
    bool isInstalled;
  } cases[] = {
      {"/usr/" + installed, true},
      {"/usr/local/" + installed, true},
      {"/home/player/.local/" + installed, true},
      {"/usr//" + installed + "/", true},
      {"/home/player/torvane/build", false},
      {"/home/player/Torvane", false},
      {"/tmp/torvane", false},
      {"/usr/" + installed + "/old", false},
      {"/usr/my" + installed, false},
      {installed, false},
      {QString(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsInstalledProgram(c.dir), c.isInstalled) << c.dir.toStdString();
}

TEST(ClockSeeds, TwoStartsDrawDifferentSeeds) {
  ClockSeeds seeds;
  const uint32_t first = seeds.NextSeed();
  uint32_t later = first;
  for (int i = 0; i < 1000 && later == first; ++i) later = seeds.NextSeed();
  EXPECT_NE(first, later);
}

TEST(SessionBus, NoAddressMeansNoAutolaunchAndNoCall) {
  QTemporaryDir runtime;
  testing::ScopedEnv env;  // restored before the runtime directory goes
  env.Unset("DBUS_SESSION_BUS_ADDRESS");
  env.Set("XDG_RUNTIME_DIR", runtime.path().toStdString());
  PinSessionBusAddress();
  EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
  NotifyStart();  // returns at once without a bus

  // A bus socket in the runtime directory is used as the session bus.
  env.Unset("DBUS_SESSION_BUS_ADDRESS");
  QFile socket(runtime.filePath(QStringLiteral("bus")));
  ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
  socket.close();
  PinSessionBusAddress();
  EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
            ("unix:path=" + runtime.filePath(QStringLiteral("bus"))).toLocal8Bit());

  // An address the user set is kept.
  env.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/somewhere/else");
  PinSessionBusAddress();
  EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("unix:path=/somewhere/else"));
}

TEST(SocketRepaints, ChosenUntilQtHasConnectedUnlessThePlayerChose) {
  testing::ScopedEnv env;
  for (const char* players : {static_cast<const char*>(nullptr), "", "1"}) {
    SCOPED_TRACE(players ? players : "unset");
    if (players) {
      env.Set("QT_XCB_NO_MITSHM", players);
    } else {
      env.Unset("QT_XCB_NO_MITSHM");
    }
    SocketRepaints repaints;
    EXPECT_TRUE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
    repaints.Connected();
    // What the programs the game starts inherit: the player's environment.
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), players != nullptr);
    if (players) {
      EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), QByteArray(players));
    }
  }
}

}  // namespace
}  // namespace torvane

int main(int argc, char** argv) {
  // One application for the whole program: the key poller's and gamepads' tests need widgets.
  torvane::testing::TestApp();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
