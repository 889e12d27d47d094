// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_thumbnail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/texts.h"
#include "game/translation_files.h"
#include "game/world.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "replay/headless_replay.h"
#include "replay/replay_messages.h"
#include "replay/verify_replay.h"
#include "store/replay_file.h"
#include "support/qt_app.h"
#include "support/recorded_game.h"
#include "support/same_pixels.h"

// The picture of a replay that file managers show: the last board, fitted and sharp.

namespace torvane {
namespace {

// The recorded scripted game whose last board the written pictures are compared against.
constexpr const char* kPicturedGame = TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr";

// A board-sized RGB32 image of one colour, black unless another is asked for; the tests paint on
// it from there.
QImage Board(QRgb colour = qRgb(0, 0, 0)) {
  QImage board(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
  board.fill(colour);
  return board;
}

// The brightest red anywhere in `picture`.
int Brightest(const QImage& picture) {
  // Starting at zero means an all-black picture answers 0; the scan reads each line as QRgb, which
  // holds for the 32-bit pixels of Format_RGB32.
  int most = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) most = std::max(most, qRed(line[x]));
  }
  return most;
}

TEST(ReplayThumbnailTest, FitsTheSizeAndIsTheBoardItselfWhereTheBoardFits) {
  testing::TestApp();
  QImage board = Board();
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x)
      board.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) & 255));
  struct Case {
    int size;
    QSize expected;
  };
  // Sizes at or above the board's width give the board unscaled; smaller sizes set the width and
  // scale the height by the same ratio, e.g. 256 gives 256 by 228 and 203 gives 203 by 181, and
  // size 1 still gives a 1 by 1 picture rather than an empty one.
  const std::vector<Case> cases = {
      {kBoardWidth, {kBoardWidth, kBoardHeight}},
      {kBoardWidth + 1, {kBoardWidth, kBoardHeight}},
      {1024, {kBoardWidth, kBoardHeight}},
      {kBoardWidth - 1, {405, 361}},
      {256, {256, 228}},
      {203, {203, 181}},
      {128, {128, 114}},
      {1, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const QImage thumbnail = ReplayThumbnail(board, c.size);
    EXPECT_EQ(thumbnail.size(), c.expected);
    // Only an unscaled thumbnail can be expected to match the board pixel for pixel.
    if (c.expected == board.size()) {
      EXPECT_TRUE(testing::SamePixels(thumbnail, board));
    }
  }
}

// A reduction to half the board or more shows every row and every column of the board:
// a line one pixel wide on a black board stays visible wherever it lies.
TEST(ReplayThumbnailTest, ShowsEveryRowAndColumnDownToHalfTheBoard) {
  testing::TestApp();
  QImage board = Board();
  // Paints one whole row (row true) or one whole column of the board in `colour`, writing straight
  // into the scan lines.
  const auto paint = [&board](bool row, int line, QRgb colour) {
    for (int i = 0; i < (row ? kBoardWidth : kBoardHeight); ++i)
      reinterpret_cast<QRgb*>(board.scanLine(row ? line : i))[row ? i : line] = colour;
  };
  // Half the board's width and 256, a reduction just short of that, are the two sizes tried.
  for (const int size : {kBoardWidth / 2, 256}) {
    for (const bool row : {true, false}) {
      // Every row and every column is lit alone in turn, so a line that the reduction steps over
      // shows as a dark thumbnail.
      for (int line = 0; line < (row ? kBoardHeight : kBoardWidth); ++line) {
        paint(row, line, qRgb(255, 255, 255));
        const int most = Brightest(ReplayThumbnail(board, size));
        // Painting the line back black before the next one keeps exactly one line lit per
        // thumbnail.
        paint(row, line, qRgb(0, 0, 0));
        // Blended over two pixels at most, a line keeps a fifth of its light.
        ASSERT_GE(most, 255 / 5) << (row ? "row " : "column ") << line << " at size " << size;
      }
    }
  }
}

// Writes pictures into a temporary folder that goes with the fixture, and keeps in `err` what
// WriteReplayThumbnail printed to its error stream.
class WriteThumbnailTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string err;

  int Write(const QString& replay, const QString& picture, int size) {
    testing::TestApp();
    // An unnamed temporary file takes the error stream, so each call's message can be read back
    // whole.
    std::FILE* errFile = std::tmpfile();
    const int status = WriteReplayThumbnail(replay, picture, size, WindowFont(), errFile);
    // Rewinding is needed because the write left the position at the end; the loop then reads
    // 512-byte pieces until fread returns 0.
    std::rewind(errFile);
    char buffer[512];
    err.clear();
    while (size_t n = std::fread(buffer, 1, sizeof buffer, errFile)) err.append(buffer, n);
    std::fclose(errFile);
    return status;
  }

  // Writes `bytes` to `name` in the folder; the file is closed and flushed when `f` goes out of
  // scope, before the path is used.
  QString Copy(const QByteArray& bytes, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // The scripted game's file as bytes, for tests that edit a copy of it.
  static QByteArray Scripted() {
    QFile f(QString::fromUtf8(kPicturedGame));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
};

TEST_F(WriteThumbnailTest, WritesTheLastBoardAsPngPixelForPixel) {
  testing::TestApp();
  const ReplayRead read = ReadReplay(QString::fromUtf8(kPicturedGame));
  ASSERT_TRUE(read.tape);
  Silence silence;
  HeadlessReplay replay(*read.tape, WindowFont(), silence);
  // Played to its end, so Board() is the last board that each written picture must show.
  replay.Finish();
  for (const int size : {kBoardWidth, 1024, 256, 128}) {
    SCOPED_TRACE(size);
    const QString picture = dir.filePath(QStringLiteral("thumbnail-%1.png").arg(size));
    ASSERT_EQ(Write(QString::fromUtf8(kPicturedGame), picture, size), kThumbnailWritten) << err;
    EXPECT_EQ(err, "");
    QImage written(picture, "PNG");
    ASSERT_FALSE(written.isNull());
    // The PNG read back is converted to RGB32 to compare with the thumbnail built in memory at the
    // same size.
    EXPECT_TRUE(testing::SamePixels(written.convertToFormat(QImage::Format_RGB32),
                                    ReplayThumbnail(replay.Board(), size)));
  }
}

// The board speaks the language its game was played in, whatever the language the program
// speaks around it: the picture is the board as the game drew it, in English and in Chinese.
TEST_F(WriteThumbnailTest, TheBoardSpeaksTheLanguageItsGameWasPlayedIn) {
  testing::TestApp();
  QTranslator english;
  // The English translation is loaded once and installed only around the Chinese game's write.
  ASSERT_TRUE(LoadGameTranslation(english, QStringLiteral("en")));
  const SpriteStore sprites;
  std::vector<QImage> drawnBoards;
  // Each game is recorded with a renderer whose board texts are in its language, and the board it
  // drew is what the picture must be.
  for (const bool chinese : {true, false}) {
    const QString language = QString::fromLatin1(chinese ? "zh_CN" : "en");
    SCOPED_TRACE(language.toStdString());
    BoardRenderer drawn(sprites, WindowFont(), texts::BoardTextsIn(language));
    testing::ScriptedRecording how;
    how.silhouette = &drawn;
    how.paint = [&drawn](const World& w) { drawn.PaintBoard(w); };
    how.language = language;
    const Tape tape = testing::RecordScriptedGame(how);
    drawnBoards.push_back(drawn.MainBoard().copy());
    const QString replay = Copy(FormatReplay(tape), chinese ? "chinese.tvr" : "english.tvr");
    // The program around the board speaks the other language.
    if (chinese) QCoreApplication::installTranslator(&english);
    const QString picture = dir.filePath(language + QStringLiteral(".png"));
    // Written at the board's width, so the picture is the board unscaled and can match pixel for
    // pixel.
    const int status = Write(replay, picture, kBoardWidth);
    // Removed every round, so the English round runs with no translator installed.
    QCoreApplication::removeTranslator(&english);
    ASSERT_EQ(status, kThumbnailWritten) << err;
    EXPECT_TRUE(testing::SamePixels(QImage(picture, "PNG").convertToFormat(QImage::Format_RGB32),
                                    drawn.MainBoard()));
  }
  // The two boards differ, so a picture that ignored the game's language could not pass both
  // rounds.
  EXPECT_FALSE(testing::SamePixels(drawnBoards[0], drawnBoards[1]));
}

TEST_F(WriteThumbnailTest, AnswersWhatCannotBePicturedInOneLineAndLeavesNoPicture) {
  // Turning one recorded input from R to L makes the replay go another way than its recorded
  // hashes say.
  QByteArray diverging = Scripted();
  ASSERT_TRUE(diverging.contains("\n2 k R 1\n"));
  diverging.replace("\n2 k R 1\n", "\n2 k L 1\n");
  // Goes on after the close that ended the game: damaged, as a check says.
  QByteArray damaged = Scripted();
  ASSERT_TRUE(damaged.contains("\n1100 c leaderboard-close 0\n"));
  damaged.replace("\n1100 c leaderboard-close 0\n",
                  "\n1100 c leaderboard-close 0\n1100 c exit 0\n");
  // A named pipe where a picture is asked for, to be refused as no file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600), 0);
  struct Case {
    QString replay;
    QString picture;
    int status;
    std::string says;
  };
  const std::vector<Case> cases = {
      {Copy("not a replay\n", "text.tvr"), dir.filePath("a.png"), kReplayUnreadable, "text.tvr: "},
      {dir.filePath("missing.tvr"), dir.filePath("b.png"), kReplayUnreadable, "missing.tvr: "},
      {Copy(diverging, "changed.tvr"), dir.filePath("c.png"), kThumbnailFailed, "differs"},
      {QString::fromUtf8(kPicturedGame), dir.filePath("no/such/folder/d.png"), kThumbnailFailed,
       "d.png: "},
      {Copy(damaged, "damaged.tvr"), dir.filePath("e.png"), kReplayUnreadable,
       "damaged.tvr: the replay is damaged at frame 1100: the game ended here"},
      {QString::fromUtf8(kPicturedGame), dir.filePath("pipe.png"), kOutputIsNoFile,
       "pipe.png: it is a pipe, not a file"},
  };
  const QString kept = Copy(Scripted(), "kept.tvr");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replay.toStdString());
    EXPECT_EQ(Write(c.replay, c.picture, 128), c.status);
    // rfind from position 0 only matches at the start, so this asks that the message begins with
    // the program's name.
    EXPECT_EQ(err.rfind("torvane: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // Exactly one newline: every answer is a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // No picture is left behind on failure; the pipe existed before the call, so it alone may
    // remain.
    EXPECT_TRUE(!QFile::exists(c.picture) || c.picture.endsWith("pipe.png"));
  }
  // Asked to write the picture over the replay, it keeps the replay.
  EXPECT_EQ(Write(kept, dir.filePath("./kept.tvr"), 128), kThumbnailFailed);
  // The path given differs as a string from `kept`, so the refusal cannot rest on comparing the
  // two strings; the message names the replay itself.
  EXPECT_NE(err.find("the replay itself"), std::string::npos) << err;
  QFile f(kept);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The replay's bytes are as they were before the write was asked.
  EXPECT_EQ(f.readAll(), Scripted());
}

}  // namespace
}  // namespace torvane
