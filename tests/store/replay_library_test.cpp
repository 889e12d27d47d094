#include "store/replay_library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
