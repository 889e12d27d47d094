// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "store/file_name_bytes.h"

namespace torvane {
namespace {

// Fixture: each test gets a fresh temporary folder holding game.tvr with known bytes, so every
// test can check afterwards that the replay and the folder's listing were left as they were.
class OutputFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Built from dir, so it must stay declared after dir; members are initialised in declaration
  // order, and reordering them would call filePath on a QTemporaryDir not yet built.
  QString replay = dir.filePath("game.tvr");

  void SetUp() override {
    // An ASSERT in SetUp ends the test before anything is written when the temporary folder could
    // not be made.
    ASSERT_TRUE(dir.isValid());
    Write(replay, "the replay\n");
  }

  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    // Gives the marker "<missing>" instead of an empty array, so a file that is gone never
    // compares equal to a file that was emptied.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // Lists every entry, hidden ones and links included, sorted by name, so a temporary file left
  // behind by OutputFile shows up when two listings are compared.
  QStringList Names() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
  }

  // Writes `bytes` to `path` whole; the reason when it cannot.
  static QString Save(const QString& path, const QByteArray& bytes) {
    // Calls are made in the order Open, write through Device, Commit; an empty result means the
    // file was committed, anything else is the reason Open or Commit gave.
    OutputFile file(path);
    QString why;
    if (!file.Open(why)) return why;
    file.Device().write(bytes);
    return file.Commit(why) ? QString() : why;
  }
};

// The replay a picture or a video is made from is never written over, whatever name it is
// given, and nothing that is no file is replaced by one.
TEST_F(OutputFileTest, TheReplayItselfAndWhatIsNoFileAreRefused) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  // This folder exists only so that a/../game.tvr passes through a real folder on its way back to
  // the replay.
  ASSERT_TRUE(QDir(dir.path()).mkdir("a"));
  ASSERT_TRUE(QFile::link(replay, dir.filePath("link.tvr")));
  // A hard link shares the replay's inode under another name, so refusing it takes more than
  // comparing paths.
  ASSERT_EQ(::link(QFile::encodeName(replay).constData(),
                   QFile::encodeName(dir.filePath("hard.tvr")).constData()),
            0);
  // A pipe, a link to it, a dangling link, a plain older file and a link to that file each stand
  // for one kind the refusal must tell apart; only the last two and a new name may be written.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.filePath("pipe.png"), dir.filePath("to-pipe.png")));
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere.png"), dir.filePath("dangling.png")));
  Write(dir.filePath("other.png"), "an older picture");
  ASSERT_TRUE(QFile::link(dir.filePath("other.png"), dir.filePath("to-other.png")));

  struct Case {
    QString output;
    bool refused;
    bool isSource;
    const char* says;
  };
  // Each case gives the path offered, whether RefuseOutput must refuse it, whether the refusal
  // marks it as the replay itself, and a fragment its reason must contain.
  const std::vector<Case> cases = {
      {replay, true, true, "it is the replay itself, which is never written over"},
      {dir.path() + "/./game.tvr", true, true, "the replay itself"},
      {dir.path() + "/a/../game.tvr", true, true, "the replay itself"},
      {dir.filePath("link.tvr"), true, true, "the replay itself"},
      {dir.filePath("hard.tvr"), true, true, "the replay itself"},
      {dir.filePath("folder"), true, false, "it is a folder, not a file"},
      {dir.filePath("pipe.png"), true, false, "it is a pipe, not a file"},
      {dir.filePath("to-pipe.png"), true, false, "it is a pipe, not a file"},
      {"/dev/null", true, false, "it is a device, not a file"},
      {dir.filePath("dangling.png"), true, false, "it is a link that leads to no file"},
      {dir.filePath("other.png"), false, false, ""},
      {dir.filePath("to-other.png"), false, false, ""},
      {dir.filePath("new.png"), false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.toStdString());
    // RefuseOutput judges the path before anything is opened; it takes the replay's path so the
    // replay can be recognised under any of its names.
    const std::optional<OutputRefusal> refusal = RefuseOutput(c.output, replay);
    ASSERT_EQ(refusal.has_value(), c.refused);
    if (!refusal) continue;
    EXPECT_EQ(refusal->isSource, c.isSource);
    EXPECT_TRUE(refusal->why.contains(QString::fromUtf8(c.says))) << refusal->why.toStdString();
    // The writing refuses what is no file on its own too, and leaves it as it was.
    if (!c.isSource && c.output != "/dev/null") {
      EXPECT_FALSE(Save(c.output, "a picture").isEmpty());
    }
  }
  // After every case, each planted thing is checked to be still of its own kind, which shows the
  // refused saves changed nothing.
  EXPECT_EQ(Read(replay), "the replay\n");
  EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
  struct stat pipe {};
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("pipe.png")).constData(), &pipe), 0);
  EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
  EXPECT_TRUE(QFileInfo(dir.filePath("dangling.png")).isSymLink());
  // The link's target still not existing shows no write followed the dangling link.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere.png")));
}

TEST_F(OutputFileTest, IsWrittenUnderTheVeryBytesOfItsName) {
  // The name's bytes are joined as bytes, not through QString, so the file on disk must carry
  // exactly these bytes.
  const QByteArray name = QFile::encodeName(dir.path()) + "/pic\xff\xfe.png";
  ASSERT_EQ(Save(DecodeFileName(name), "a picture"), QString());
  struct stat written {};
  ASSERT_EQ(::stat(name.constData(), &written), 0);
  // 9 is the length of "a picture".
  EXPECT_EQ(written.st_size, 9);
  // Nothing else is left beside it.
  int entries = 0;
  // std::filesystem lists native byte names, so a leftover temporary file or a file written under
  // other bytes fails the check.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString())) {
    EXPECT_TRUE(entry.path().filename() == "game.tvr" ||
                entry.path().native() == name.toStdString())
        << entry.path();
    ++entries;
  }
  // Two entries: the replay from SetUp and the new picture.
  EXPECT_EQ(entries, 2);
  ::unlink(name.constData());
}

// A file that was there is replaced whole, keeping its permissions; a link to one keeps
// leading to it; a file that is cancelled leaves nothing, and the old one stays.
TEST_F(OutputFileTest, ReplacesWholeThroughALinkAndLeavesNothingWhenCancelled) {
  const QString old = dir.filePath("old.png");
  Write(old, "an older picture");
  // Mode 0600 is set here so the check below can see that the file that replaced it took over its
  // permissions.
  ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(QFile::link(old, dir.filePath("link.png")));

  // Saving through link.png must put the new bytes into old.png while link.png stays a link.
  ASSERT_EQ(Save(dir.filePath("link.png"), "new"), QString());
  EXPECT_TRUE(QFileInfo(dir.filePath("link.png")).isSymLink());
  EXPECT_EQ(Read(old), "new");
  struct stat replaced {};
  ASSERT_EQ(::stat(QFile::encodeName(old).constData(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 0777, 0600u);

  // Snapshot taken before one write that is cancelled and one that is dropped; both must leave the
  // listing as it is here.
  const QStringList before = Names();
  {
    OutputFile file(old);
    QString why;
    ASSERT_TRUE(file.Open(why)) << why.toStdString();
    file.Device().write("half");
    // While the file is open its bytes sit in another entry beside the target, so the listing
    // differs until Cancel removes it.
    EXPECT_NE(Names(), before);
    file.Cancel();
  }
  {
    // Neither Commit nor Cancel is called: destroying the OutputFile alone must remove the
    // half-written file.
    OutputFile dropped(dir.filePath("never.png"));
    QString why;
    ASSERT_TRUE(dropped.Open(why));
    dropped.Device().write("dropped with its writer");
  }
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Read(old), "new");
  QString why;
  // Open fails when the folder does not exist, and still gives a reason.
  EXPECT_FALSE(OutputFile(dir.filePath("no/such/folder.png")).Open(why));
  EXPECT_FALSE(why.isEmpty());
}

// Something that is no file put in the name's place while the file was written stays.
TEST_F(OutputFileTest, APipePutInItsPlaceMeanwhileIsNotReplaced) {
  const QString path = dir.filePath("out.webm");
  OutputFile file(path);
  QString why;
  ASSERT_TRUE(file.Open(why));
  file.Device().write("video");
  // The pipe is made under the target's name after the bytes were written and before Commit, so
  // Commit must look at the name again.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  EXPECT_FALSE(file.Commit(why));
  EXPECT_EQ(why, "it is a pipe, not a file");
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // Only the replay and the pipe remain, so the written bytes were dropped along with the refusal.
  EXPECT_EQ(Names(), QStringList({"game.tvr", "out.webm"}));
}

}  // namespace
}  // namespace torvane
