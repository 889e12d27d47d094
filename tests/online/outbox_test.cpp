// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/outbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

namespace torvane {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(OutboxTest, LiesBesideTheReplaysAndKeepsACopyOfEachGameUntilItIsAnswered) {
  QTemporaryDir dir;
  const QString replays = dir.filePath(QStringLiteral("replays"));
  EXPECT_EQ(Outbox::BesideReplays(replays), dir.filePath(QStringLiteral("outbox")));
  EXPECT_EQ(Outbox::BesideReplays({}), QString());
  const Outbox outbox(Outbox::BesideReplays(replays));
  EXPECT_TRUE(outbox.Entries().isEmpty());  // no folder yet

  const QString first = replays + QStringLiteral("/2026-12-14_10-00-00.tvr");
  const QString second = replays + QStringLiteral("/2026-12-14_11-00-00.tvr");
  Write(first, "first");
  Write(second, "second");
  const QString a = outbox.Put(second);
  const QString b = outbox.Put(first);
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());
  EXPECT_EQ(Read(a), "second");
  // The replay stays where it was.
  EXPECT_EQ(Read(second), "second");
  EXPECT_EQ(outbox.Entries(), (QStringList{b, a}));  // oldest first
  EXPECT_TRUE(outbox.Holds(a));
  EXPECT_FALSE(outbox.Holds(second));
  // An entry put in again is the same entry.
  EXPECT_EQ(outbox.Put(a), a);
  EXPECT_EQ(outbox.Entries().size(), 2);

  // Another game of the same name is not written over the one waiting.
  Write(dir.filePath(QStringLiteral("elsewhere/2026-12-14_11-00-00.tvr")), "other");
  const QString c = outbox.Put(dir.filePath(QStringLiteral("elsewhere/2026-12-14_11-00-00.tvr")));
  EXPECT_NE(c, a);
  EXPECT_EQ(Read(c), "other");
  EXPECT_EQ(Read(a), "second");

  // Only replays are entries: no locks, no other files.
  Write(outbox.Dir() + QStringLiteral("/notes.txt"), "x");
  std::unique_ptr<QLockFile> claim = Outbox::Claim(a);
  ASSERT_TRUE(claim);
  EXPECT_EQ(outbox.Entries().size(), 3);

  outbox.Remove(b);
  EXPECT_FALSE(QFileInfo::exists(b));
  // Nothing outside the outbox is removed through it.
  outbox.Remove(first);
  EXPECT_TRUE(QFileInfo::exists(first));
  EXPECT_TRUE(outbox.Put(dir.filePath(QStringLiteral("missing.tvr"))).isEmpty());
}

TEST(OutboxTest, AGameIsSentByOneProcessAtATime) {
  QTemporaryDir dir;
  const QString entry = dir.filePath(QStringLiteral("outbox/g.tvr"));
  Write(entry, "g");
  std::unique_ptr<QLockFile> first = Outbox::Claim(entry);
  ASSERT_TRUE(first);
  EXPECT_FALSE(Outbox::Claim(entry));
  first.reset();
  EXPECT_TRUE(Outbox::Claim(entry));

  // A claim whose process is gone is taken over at once.
  Write(entry + QStringLiteral(".lock"),
        "999999999\ntorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  EXPECT_TRUE(Outbox::Claim(entry));
}

}  // namespace
}  // namespace torvane
