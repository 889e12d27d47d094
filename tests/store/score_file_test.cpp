// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "store/file_name_bytes.h"
#include "store/score_file.h"
#include "store/score_records.h"

namespace torvane {
namespace {

constexpr auto kBeside = ScoreFile::Home::BesideProgram;  // a build tree, an unpacked folder
constexpr auto kPerUser = ScoreFile::Home::PerUser;       // an installed game

// A program directory and a per-user directory, both fresh for each test.
class ScoreFileTest : public ::testing::Test {
 protected:
  QTemporaryDir root;
  QString programDir = root.filePath("program");
  QString userDir = root.filePath("user/share/torvane");  // not there yet
  QString programFile = programDir + "/data.dat";
  QString userFile = userDir + "/data.dat";

  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(programDir));
  }

  static ScoreTable Sample() {
    ScoreTable scores;
    scores[1] = {QStringLiteral("王小明"), 4200, QStringLiteral("2024/3/5")};
    scores[2] = {QStringLiteral("  "), 300, QStringLiteral("2024/3/4")};
    scores[3] = {QStringLiteral("neg"), -12, QString()};
    return scores;
  }

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Dates the file's last change a day back.
  static void MakeOlder(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
  }

  // Makes a path whose parent is a regular file: nothing can ever be created there.
  QString Unusable() {
    Write(root.filePath("plain-file"), "x");
    return root.filePath("plain-file/program");
  }
};

void ExpectSame(const ScoreTable& a, const ScoreTable& b) {
  for (int k = 1; k <= ScoreTable::kLast; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a[k].Name, b[k].Name);
    EXPECT_EQ(a[k].Points, b[k].Points);
    EXPECT_EQ(a[k].Date, b[k].Date);
  }
}

// A build tree or an unpacked folder never plays with the table another copy keeps per
// user, however new: that one stays as it was.
TEST_F(ScoreFileTest, ACopyInAWritableDirectoryKeepsItsTableBesideTheProgram) {
  ScoreTable mine;
  mine[1] = {QStringLiteral("beside"), 10, QString()};
  ScoreTable theirs;
  theirs[1] = {QStringLiteral("per-user"), 20, QString()};

  struct Case {
    const char* name;
    bool besideTable, perUserTable;
  };
  for (const Case& c : {Case{"first run, no table anywhere", false, false},
                        Case{"first run, the installed game's table per user", false, true},
                        Case{"both, the per-user one written last", true, true}}) {
    SCOPED_TRACE(c.name);
    QFile::remove(programFile);
    QDir(root.filePath("user")).removeRecursively();
    if (c.besideTable) Write(programFile, EncodeScores(mine));
    if (c.perUserTable) {
      ASSERT_TRUE(QDir().mkpath(userDir));
      Write(userFile, EncodeScores(theirs));
      if (c.besideTable) MakeOlder(programFile);
    }
    const QDateTime perUserWritten = QFileInfo(userFile).lastModified();

    ScoreFile file(kBeside, programDir, userDir);
    EXPECT_EQ(file.Directory(), programDir);
    ExpectSame(file.LoadScores(), c.besideTable ? mine : ScoreTable{});
    EXPECT_EQ(Read(programFile), c.besideTable ? EncodeScores(mine) : QByteArray());
    EXPECT_EQ(file.Directory(), programDir);
    file.SaveScores(Sample());
    EXPECT_EQ(Read(programFile), EncodeScores(Sample()));

    EXPECT_EQ(Read(userFile), c.perUserTable ? EncodeScores(theirs) : QByteArray("<missing>"));
    EXPECT_EQ(QFileInfo(userFile).lastModified(), perUserWritten);
  }
}

// One answer to where the table lies, before the load and after it, even where the empty
// table cannot be made (a dangling link by its name): the replays go where the table is.
TEST_F(ScoreFileTest, TheTablesFolderIsOneAnswerBeforeAndAfterLoading) {
  ASSERT_TRUE(QFile::link(root.filePath("nowhere/data.dat"), programFile));
  ScoreFile file(kBeside, programDir, userDir);
  const QString before = file.Directory();
  ExpectSame(file.LoadScores(), ScoreTable{});
  EXPECT_EQ(file.Directory(), before);
  EXPECT_EQ(before, programDir);
}

// The program's folder is its bytes: a name that is no UTF-8 keeps the table beside it.
TEST_F(ScoreFileTest, AFolderWhoseNameIsNoUtf8KeepsItsTableBesideTheProgram) {
  const QByteArray folder = QFile::encodeName(root.path()) + "/game \xff\xfe";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const QString program = DecodeFileName(folder);
  ScoreFile first(kBeside, program, userDir);
  EXPECT_EQ(first.Directory(), program);
  ExpectSame(first.LoadScores(), ScoreTable{});
  first.SaveScores(Sample());

  std::FILE* f = std::fopen((folder + "/data.dat").constData(), "rb");
  ASSERT_NE(f, nullptr);
  QByteArray saved(1024, '\0');
  saved.resize(static_cast<qsizetype>(std::fread(saved.data(), 1, 1024, f)));
  std::fclose(f);
  EXPECT_EQ(saved, EncodeScores(Sample()));
  EXPECT_FALSE(QFileInfo::exists(userDir));
  ScoreFile next(kBeside, program, userDir);
  ExpectSame(next.LoadScores(), Sample());
  std::filesystem::remove_all(folder.toStdString());  // Qt's cleanup cannot name it
}

TEST_F(ScoreFileTest, SavedTableLoadsBackInTheNextRun) {
  ScoreFile first(kBeside, programDir, userDir);
  first.LoadScores();
  first.SaveScores(Sample());
  EXPECT_EQ(Read(programFile), EncodeScores(Sample()));

  ScoreFile next(kBeside, programDir, userDir);
  ExpectSame(next.LoadScores(), Sample());
}

TEST_F(ScoreFileTest, LongerFileIsReplacedByExactlyThirtyRecords) {
  Write(programFile, EncodeScores(Sample()) + QByteArray(200, '\x11'));
  ScoreFile file(kBeside, programDir, userDir);
  const ScoreTable loaded = file.LoadScores();
  ExpectSame(loaded, Sample());
  file.SaveScores(loaded);
  EXPECT_EQ(Read(programFile), EncodeScores(Sample()));
  // The new file was put in the old one's place: no leftovers beside it.
  EXPECT_EQ(QDir(programDir).entryList(QDir::Files), QStringList{"data.dat"});
}

TEST_F(ScoreFileTest, UnwritableProgramDirectoryFallsBackToThePerUserDirectory) {
  const QString program = Unusable();
  ScoreFile file(kBeside, program, userDir);
  EXPECT_EQ(file.Directory(), userDir);
  ExpectSame(file.LoadScores(), ScoreTable{});
  EXPECT_EQ(Read(userFile), QByteArray());  // created empty, directory and all
  EXPECT_EQ(file.Directory(), userDir);

  file.SaveScores(Sample());
  EXPECT_EQ(Read(userFile), EncodeScores(Sample()));

  ScoreFile next(kBeside, program, userDir);
  ExpectSame(next.LoadScores(), Sample());
}

TEST_F(ScoreFileTest, SaveThatCannotBeWrittenBesideTheProgramGoesToThePerUserDirectory) {
  ScoreFile file(kBeside, programDir, userDir);
  file.LoadScores();
  // The file's place is taken by a directory: the new file cannot be put there.
  ASSERT_TRUE(QFile::remove(programFile));
  ASSERT_TRUE(QDir().mkpath(programFile));
  file.SaveScores(Sample());
  EXPECT_EQ(Read(userFile), EncodeScores(Sample()));

  // Unreadable beside the program, so the per-user table is the one found next time.
  ScoreFile next(kBeside, programDir, userDir);
  ExpectSame(next.LoadScores(), Sample());
}

TEST_F(ScoreFileTest, NothingUsableAnywhereLoadsEmptyAndSavesQuietly) {
  const QString program = Unusable();
  const QString user = root.filePath("plain-file/user");
  ScoreFile file(kBeside, program, user);
  ExpectSame(file.LoadScores(), ScoreTable{});
  file.SaveScores(Sample());
  EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList{"plain-file", "program"}));
  ScoreFile withoutUserDir(kBeside, program, QString());
  ExpectSame(withoutUserDir.LoadScores(), ScoreTable{});
  withoutUserDir.SaveScores(Sample());
  EXPECT_FALSE(QFile::exists("data.dat"));  // an empty directory never means "here"
}

TEST_F(ScoreFileTest, WithoutAProgramDirectoryTheTableLivesInThePerUserDirectory) {
  ScoreFile file(kBeside, QString(), userDir);
  EXPECT_EQ(file.Directory(), userDir);
  ExpectSame(file.LoadScores(), ScoreTable{});
  EXPECT_EQ(file.Directory(), userDir);
  file.SaveScores(Sample());
  EXPECT_EQ(Read(userFile), EncodeScores(Sample()));
  EXPECT_EQ(QDir(programDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
  EXPECT_FALSE(QFile::exists("data.dat"));
}

// An installed game keeps its table per user; an older one kept it beside the program.
TEST_F(ScoreFileTest, TableBesideAnOlderInstalledProgramIsTakenOverAndLeftAsItWas) {
  ScoreTable old;
  old[1] = {QStringLiteral("老玩家"), 7700, QStringLiteral("2023/1/2")};
  ScoreTable mine;
  mine[1] = {QStringLiteral("mine"), 20, QString()};

  struct Case {
    const char* name;
    bool oldTable, perUserTable;
    QString expected;  // name at the top of the loaded table
  };
  for (const Case& c : {Case{"only the old table", true, false, QStringLiteral("老玩家")},
                        Case{"both", true, true, QStringLiteral("mine")},
                        Case{"neither", false, false, QString()}}) {
    SCOPED_TRACE(c.name);
    QDir(root.filePath("user")).removeRecursively();
    QFile::remove(programFile);
    if (c.oldTable) Write(programFile, EncodeScores(old));
    if (c.perUserTable) {
      ASSERT_TRUE(QDir().mkpath(userDir));
      Write(userFile, EncodeScores(mine));
    }

    ScoreFile file(kPerUser, programDir, userDir);
    EXPECT_EQ(file.Directory(), userDir);
    EXPECT_EQ(file.LoadScores()[1].Name, c.expected);
    EXPECT_EQ(file.Directory(), userDir);
    EXPECT_EQ(Read(userFile), c.oldTable && !c.perUserTable ? EncodeScores(old)
                              : c.perUserTable              ? EncodeScores(mine)
                                                            : QByteArray());
    file.SaveScores(Sample());
    EXPECT_EQ(Read(userFile), EncodeScores(Sample()));
    EXPECT_EQ(Read(programFile), c.oldTable ? EncodeScores(old) : QByteArray("<missing>"));
    EXPECT_EQ(QDir(programDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              c.oldTable ? QStringList{"data.dat"} : QStringList{});

    // The next run plays on from the per-user table.
    ScoreFile next(kPerUser, programDir, userDir);
    EXPECT_EQ(next.LoadScores()[1].Name, Sample()[1].Name);
  }
}

// Holds the size a process may give a file to `bytes` while it lives: writes past it fail.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(ScoreFileTest, SaveFailingPartWayKeepsThePreviousTable) {
  Write(programFile, EncodeScores(Sample()));
  ScoreFile file(kBeside, programDir, userDir);
  file.LoadScores();
  ScoreTable changed = Sample();
  changed[1].Points = 9999;
  {
    FileSizeLimit limit(300);  // the new file breaks off after 300 of its 540 bytes
    file.SaveScores(changed);
  }
  EXPECT_EQ(Read(programFile), EncodeScores(Sample()));
  EXPECT_EQ(QDir(programDir).entryList(QDir::Files), QStringList{"data.dat"});
  EXPECT_NE(Read(userFile), EncodeScores(changed));

  // Once the disk takes it again, the save goes through.
  file.SaveScores(changed);
  EXPECT_EQ(Read(programFile), EncodeScores(changed));
}

TEST_F(ScoreFileTest, UnreadableFileLoadsAsAnEmptyTable) {
  ASSERT_TRUE(QDir().mkpath(programFile));  // a directory where the file should be
  ScoreFile file(kBeside, programDir, userDir);
  ExpectSame(file.LoadScores(), ScoreTable{});
}

}  // namespace
}  // namespace torvane
