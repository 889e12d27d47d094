// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/replay_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <map>

#include "store/file_name_bytes.h"
#include "store/replay_file.h"

namespace torvane {
namespace {

class ReplayLibraryTest : public ::testing::Test {
 protected:
  QTemporaryDir root;
  ReplayLibrary library{ReplayLibrary::BesideScores(root.path())};

  // A finished game's file in `in`, started `minute` minutes after midnight, that made
  // `record`.
  static QString GameIn(const ReplayLibrary& in, int minute,
                        const std::optional<TapeRecord>& record = std::nullopt) {
    const QString path =
        in.NewGamePath(QDateTime(QDate(2026, 12, 13), QTime(0, 0).addSecs(60 * minute), Qt::UTC));
    Tape tape;
    tape.record = record;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FormatReplay(tape));
    return path;
  }
  QString Game(int minute, const std::optional<TapeRecord>& record = std::nullopt) {
    return GameIn(library, minute, record);
  }

  QStringList Kept() const {
    return QDir(library.Dir()).entryList({QStringLiteral("*.tvr")}, QDir::Files, QDir::Name);
  }
};

TEST_F(ReplayLibraryTest, LivesInReplaysBesideTheLeaderboardAndNamesGamesInTheOrderTheyStarted) {
  EXPECT_EQ(library.Dir(), root.filePath("replays"));
  EXPECT_TRUE(library.LastGame().isEmpty());
  const QString first = Game(1);
  const QString second = Game(2);
  const QString sameMoment = Game(2);
  EXPECT_NE(second, sameMoment);
  EXPECT_TRUE(first.startsWith(root.filePath("replays/20261213-000100")));
  EXPECT_EQ(library.LastGame(), sameMoment);

  // A game killed on its way never wrote its end: the last game is the one before it.
  QFile cut(Game(3));
  ASSERT_TRUE(cut.resize(cut.size() - 3));
  EXPECT_EQ(library.LastGame(), sameMoment);

  // Another copy's folder is not looked at, and a folder that is not there holds none.
  GameIn(ReplayLibrary(root.filePath("user/replays")), 4);
  EXPECT_EQ(library.LastGame(), sameMoment);
  EXPECT_TRUE(ReplayLibrary(root.filePath("none")).LastGame().isEmpty());
}

TEST_F(ReplayLibraryTest, KeepsTheLastTwentyGamesAndEveryGameBehindAStandingEntry) {
  const TapeRecord standing{3, 500, QStringLiteral("2026/1/2"), QStringLiteral("王小明")};
  const TapeRecord fallen{1, 90, QStringLiteral("2026/1/1"), QStringLiteral("Old")};
  const QString recordGame = Game(0, standing);
  const QString fallenGame = Game(1, fallen);
  for (int minute = 2; minute < 30; ++minute) Game(minute);
  ScoreTable table;
  table[3] = {standing.name, standing.points, standing.date};
  table[4] = {QStringLiteral("Else"), 400, QStringLiteral("2026/1/3")};

  EXPECT_EQ(library.GameOf(table[3]), recordGame);
  EXPECT_TRUE(library.GameOf(table[4]).isEmpty()) << "an entry without a replay has none";
  EXPECT_TRUE(library.GameOf(table[5]).isEmpty()) << "an empty entry has none";

  library.Prune(table);
  const QStringList kept = Kept();
  EXPECT_EQ(kept.size(), ReplayLibrary::kKeptGames + 1);
  EXPECT_TRUE(QFile::exists(recordGame)) << "a standing record's game is never rotated out";
  EXPECT_FALSE(QFile::exists(fallenGame));
  EXPECT_EQ(library.GameOf(table[3]), recordGame);

  table[3] = {};  // the record falls off the board
  library.Prune(table);
  EXPECT_FALSE(QFile::exists(recordGame));
  EXPECT_EQ(Kept().size(), ReplayLibrary::kKeptGames);
}

QByteArray BytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// What lies in the folder under each name: a file's bytes, a link's target, or a folder.
std::map<QString, QString> Contents(const QString& dir) {
  std::map<QString, QString> seen;
  for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                    QDir::NoDotAndDotDot)) {
    if (f.isSymLink())
      seen[f.fileName()] = QStringLiteral("link to ") + f.symLinkTarget();
    else if (f.isDir())
      seen[f.fileName()] = QStringLiteral("folder");
    else
      seen[f.fileName()] = QString::fromUtf8(BytesOf(f.filePath()));
  }
  return seen;
}

struct FolderCase {
  const char* name;
  // The replays folder is a link to a folder elsewhere.
  bool linked;
};

TEST_F(ReplayLibraryTest, PruningRotatesTheGamesOwnFilesAndLeavesThePlayersAlone) {
  for (const FolderCase& c :
       {FolderCase{"a folder", false}, FolderCase{"a link to a folder elsewhere", true}}) {
    SCOPED_TRACE(c.name);
    QTemporaryDir top;
    const QString dir = ReplayLibrary::BesideScores(top.path());
    if (c.linked) {
      ASSERT_TRUE(QDir().mkpath(top.filePath("elsewhere/kept")));
      ASSERT_TRUE(QFile::link(top.filePath("elsewhere/kept"), dir));
    }
    const ReplayLibrary in(dir);
    QStringList games;
    for (int minute = 0; minute < 25; ++minute) games << GameIn(in, minute);
    // The player's own: a favourite, notes, a link named like an old game, a copy that
    // sorts after every game, and names that only look like the game's.
    const QByteArray finished = FormatReplay(Tape{});
    WriteFile(dir + "/0001-favourite.tvr", finished);
    WriteFile(dir + "/2019-notes.TVR", "notes\n");
    WriteFile(dir + "/zz-my-best-game.tvr", finished);
    WriteFile(dir + "/20200101-000000-000.TVR", finished);
    WriteFile(dir + "/20201301-000000-000.tvr", finished);
    WriteFile(dir + "/20200101-000000-000_2.tvr", finished);
    WriteFile(top.filePath("mine.tvr"), finished);
    ASSERT_TRUE(QFile::link(top.filePath("mine.tvr"), dir + "/20200101-000000-000.tvr"));
    ASSERT_TRUE(QDir().mkpath(dir + "/20200102-000000-000.tvr"));
    std::map<QString, QString> players = Contents(dir);
    for (const QString& game : games) players.erase(QFileInfo(game).fileName());
    ASSERT_EQ(players.size(), 8u);

    in.Prune(ScoreTable{});
    for (int minute = 0; minute < 25; ++minute)
      EXPECT_EQ(QFileInfo(games[minute]).isFile(), minute >= 25 - ReplayLibrary::kKeptGames)
          << "minute " << minute;
    std::map<QString, QString> left = Contents(dir);
    for (const QString& game : games) left.erase(QFileInfo(game).fileName());
    EXPECT_EQ(left, players);
    EXPECT_EQ(BytesOf(top.filePath("mine.tvr")), finished);
  }
}

TEST_F(ReplayLibraryTest, TheLastGameIsTheNewestOfTheGamesOwnWhateverThePlayerPutsBeside) {
  const QString first = Game(1);
  const QString second = Game(2);
  ASSERT_TRUE(QFile::copy(first, library.Dir() + "/zz-my-copy.tvr"));
  ASSERT_TRUE(QFile::link(first, library.Dir() + "/20991231-235959-999.tvr"));
  EXPECT_EQ(library.LastGame(), second);

  // A record's game the player renamed to keep it can still be watched from its entry.
  const TapeRecord made{1, 700, QStringLiteral("2026/1/2"), QStringLiteral("Ann")};
  const QString kept = library.Dir() + "/my-best-game.tvr";
  ASSERT_TRUE(QFile::rename(Game(3, made), kept));
  EXPECT_EQ(library.LastGame(), second);
  EXPECT_EQ(library.GameOf({made.name, made.points, made.date}), kept);
}

struct Planted {
  const char* name;
  // Put there before the game chooses its file's name, or after.
  bool beforeTheName;
  // A link to a file that is not there; else the player's own file.
  bool danglingLink;
};

TEST_F(ReplayLibraryTest, ARecordingNeverWritesThroughNorOverWhatHasItsName) {
  const QDateTime start(QDate(2026, 12, 13), QTime(0, 1), Qt::UTC);
  for (const Planted& c : {Planted{"a link before the name is chosen", true, true},
                           Planted{"a link after the name is chosen", false, true},
                           Planted{"a file after the name is chosen", false, false}}) {
    SCOPED_TRACE(c.name);
    QTemporaryDir top;
    const ReplayLibrary in(ReplayLibrary::BesideScores(top.path()));
    const QString first = in.Dir() + "/20261213-000100-000.tvr";
    const QString target = top.filePath("written-through.tvr");
    const auto plant = [&] {
      ASSERT_TRUE(QDir().mkpath(in.Dir()));
      if (c.danglingLink)
        ASSERT_TRUE(QFile::link(target, first));
      else
        WriteFile(first, "the player's\n");
    };
    if (c.beforeTheName) plant();
    const QString chosen = in.NewGamePath(start);
    if (!c.beforeTheName) {
      ASSERT_EQ(chosen, first);
      plant();
    }
    QString finished;
    ReplayFileSink sink([&](const QString& p, const ScoreTable&) { finished = p; });
    sink.Open(chosen);
    sink.Begin(TapeHeader{});
    sink.AtCheckpoint(Checkpoint{32, 1, {}}, {});
    sink.Finish(std::nullopt, Checkpoint{33, 1, {}}, {}, ScoreTable{});

    EXPECT_FALSE(QFileInfo::exists(target)) << "written through the link";
    if (c.danglingLink) {
      EXPECT_EQ(QFileInfo(first).symLinkTarget(), target);
    } else {
      EXPECT_EQ(BytesOf(first), "the player's\n");
    }
    EXPECT_EQ(finished, in.Dir() + "/20261213-000100-000_002.tvr");
    EXPECT_FALSE(QFileInfo(finished).isSymLink());
    EXPECT_TRUE(BytesOf(finished).endsWith("33 end 0000000000000001 0 0 0 0 0 0 0 0 0 -\n"));
  }
}

// A copy of the game in a folder whose name is no UTF-8 keeps, finds and rotates its games
// there like any other.
TEST_F(ReplayLibraryTest, AFolderWhoseNameIsNoUtf8KeepsFindsAndRotatesItsGames) {
  const QByteArray folder = QFile::encodeName(root.path()) + "/game \xff\xfe";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const ReplayLibrary in(ReplayLibrary::BesideScores(DecodeFileName(folder)));
  const TapeRecord made{1, 700, QStringLiteral("2026/1/2"), QStringLiteral("Ann")};
  QStringList games;
  for (int minute = 0; minute <= ReplayLibrary::kKeptGames; ++minute) {
    const QString path =
        in.NewGamePath(QDateTime(QDate(2026, 12, 13), QTime(0, 0).addSecs(60 * minute), Qt::UTC));
    ASSERT_TRUE(EncodeFileName(path).startsWith(folder + "/replays/")) << path.toStdString();
    Tape tape;
    if (minute == 1) tape.record = made;
    std::FILE* f = std::fopen(EncodeFileName(path).constData(), "wb");
    ASSERT_NE(f, nullptr);
    const QByteArray bytes = FormatReplay(tape);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
    std::fclose(f);
    games << path;
  }
  EXPECT_EQ(in.LastGame(), games.back());
  EXPECT_EQ(in.GameOf({made.name, made.points, made.date}), games[1]);
  in.Prune(ScoreTable{});
  struct stat st {};
  EXPECT_NE(::stat(EncodeFileName(games[0]).constData(), &st), 0) << "the oldest game goes";
  EXPECT_EQ(::stat(EncodeFileName(games[1]).constData(), &st), 0);
  std::filesystem::remove_all(folder.toStdString());  // Qt's cleanup cannot name it
}

TEST_F(ReplayLibraryTest, AFolderThatCannotBeMadeGivesNoPath) {
  QFile blocker(root.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  const ReplayLibrary blocked(root.filePath("file/replays"));
  EXPECT_TRUE(blocked.NewGamePath(QDateTime::currentDateTimeUtc()).isEmpty());
  EXPECT_TRUE(blocked.LastGame().isEmpty());
  // A game that found no place for its table at all keeps no replays, not even in the
  // folder it was started from.
  const ReplayLibrary nowhere(ReplayLibrary::BesideScores(QString()));
  EXPECT_TRUE(nowhere.NewGamePath(QDateTime::currentDateTimeUtc()).isEmpty());
}

}  // namespace
}  // namespace torvane
