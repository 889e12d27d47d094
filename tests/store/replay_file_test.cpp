// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/replay_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include "store/file_name_bytes.h"
#include "support/recorded_game.h"
#include "support/scripted_play.h"
#include "tape/rules_version.h"

namespace torvane {
namespace {

// Gives "<missing>" for a file that cannot be opened, so it never matches real content.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The scripted game, recorded to a file by the game's own writer as it is played.
struct RecordedToFile {
  QTemporaryDir dir;
  // Built from dir, so dir must stay declared first.
  QString path = dir.filePath("game.tvr");
  ReplayFileSink sink;
  Tape tape;

  RecordedToFile() {
    // The sink is opened before the game is played so every event of the game reaches the file.
    sink.Open(path);
    testing::FakeSilhouette picture;
    testing::ScriptedRecording how;
    how.silhouette = &picture;
    // The callback holds picture by reference; picture lives until the constructor returns, after
    // RecordScriptedGame has finished using it.
    how.paint = [&picture](const World& w) { testing::PaintSilhouettes(w, picture); };
    // Giving the sink as alsoTo makes the game write the file while RecordScriptedGame builds the
    // same tape in memory, which the test then compares.
    how.alsoTo = &sink;
    tape = testing::RecordScriptedGame(how);
  }
};

TEST(ReplayFile, TheFileWrittenWhilePlayingReadsBackAsTheSameTape) {
  RecordedToFile recorded;
  const QByteArray bytes = Read(recorded.path);
  // The file written during play must equal FormatReplay of the tape byte for byte.
  EXPECT_EQ(bytes, FormatReplay(recorded.tape));
  EXPECT_TRUE(bytes.startsWith("torvane-replay 1\nrules " + QByteArray::number(kRulesVersion)));
  // Events are written as a frame number and a kind, so a newline, the last frame's number and a
  // kind pin an event to the game's last frame.
  const QByteArray end = "\n" + QByteArray::number(testing::kScriptedFrames);
  // The space in "Ann Lee" is stored as %20, since a raw space would split the field.
  EXPECT_TRUE(bytes.contains(end + " n Ann%20Lee\n")) << "texts are percent-encoded";
  EXPECT_TRUE(bytes.contains(end + " c exit ")) << "commands are named";

  const ReplayRead read = ParseReplay(bytes);
  ASSERT_TRUE(read.tape) << read.error.toStdString();
  // Parsing and formatting again gives back the same bytes.
  EXPECT_EQ(FormatReplay(*read.tape), bytes);
  EXPECT_EQ(read.tape->header.scores[1].Name, QStringLiteral("Bo"));
  ASSERT_TRUE(read.tape->record);
  EXPECT_EQ(read.tape->record->name, QStringLiteral("Ann Lee"));
  // ReadRecordOf reads the record from a path and must agree with the tape kept in memory.
  EXPECT_EQ(ReadRecordOf(recorded.path)->points, recorded.tape.record->points);
}

TEST(ReplayFile, TheWriterHoldsLinesUntilACheckpointAndKeepsItsBuffer) {
  QTemporaryDir dir;
  const QString path = dir.filePath("game.tvr");
  QString finishedPath = QStringLiteral("<not yet>");
  // The finish callback stores the path it is handed; "<not yet>" remains if it is never called.
  ReplayFileSink sink([&](const QString& p, const ScoreTable&) { finishedPath = p; });
  sink.Begin(TapeHeader{});
  const TapeEvent seed{0, TapeKind::Seed, 7, 0, -1};
  // This event arrives before Open yet is still written: the sink holds events from Begin on, and
  // both seeds appear at the first checkpoint.
  sink.Event(seed, nullptr);
  sink.Open(path);
  sink.Event(seed, nullptr);
  // Nothing is written before a checkpoint, so the file does not even exist yet.
  EXPECT_FALSE(QFile::exists(path)) << "no write before a checkpoint";
  // Each frame hash is written as four hex digits, so these two become 0001abcd in the
  // checkpoint's last field.
  const std::vector<FrameHash> frames = {0x0001, 0xabcd};
  sink.AtCheckpoint(Checkpoint{32, 0x1234, {}}, frames);
  // Held() of 0 shows the checkpoint wrote every held line.
  EXPECT_EQ(sink.Held(), 0);
  EXPECT_TRUE(
      Read(path).endsWith("0 s 7\n0 s 7\n32 h 0000000000001234 0 0 0 0 0 0 0 0 0 0001abcd\n"));
  // An end with no frame hashes writes "-" in their place.
  sink.Finish(std::nullopt, Checkpoint{40, 0x99, {}}, {}, ScoreTable{});
  EXPECT_EQ(finishedPath, path);
  EXPECT_TRUE(Read(path).endsWith("40 end 0000000000000099 0 0 0 0 0 0 0 0 0 -\n"));
}

TEST(ReplayFile, ARecordingThatCannotBeWrittenIsDroppedAndTouchesNothing) {
  QTemporaryDir dir;
  QString finishedPath = QStringLiteral("<not yet>");
  ReplayFileSink sink([&](const QString& p, const ScoreTable&) { finishedPath = p; });
  // The folder does not exist; the calls that follow go on without failing, and Finish hands the
  // callback an empty path.
  sink.Open(dir.filePath("no/such/folder/game.tvr"));
  sink.Begin(TapeHeader{});
  sink.AtCheckpoint(Checkpoint{32, 1, {}}, {});
  sink.Finish(std::nullopt, Checkpoint{33, 1, {}}, {}, ScoreTable{});
  EXPECT_TRUE(finishedPath.isEmpty());
  // No folder or partial file is left behind.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A valid file, to be damaged by each case.
QByteArray Valid() {
  QByteArray b = "torvane-replay 1\nrules " + QByteArray::number(kRulesVersion) +
                 "\ngame 3.0 abc\nlanguage zh_CN\nrecorded 2026-12-13T00:00:00Z\n";
  for (int i = 1; i <= 10; ++i) b += "score " + QByteArray::number(i) + " 0 = =\n";
  b += "0 s 12\n1 f 100\n2 g 29\n3 k L 1\n5 n Ann\n5 d 2026/1/2\n";
  // Each checkpoint ends with the brief hashes of its frames: 32, then 8.
  b += "32 h 00000000000000ff 0 20 200 0 0 0 0 0 1 " + QByteArray(31 * 4, '0') + "beef\n";
  b += "40 c pause 3\n";
  // The end at frame 40 carries 8 hashes, for frames 33 through 40.
  b += "40 end 00000000000000ff 0 20 200 0 0 0 0 0 0 " + QByteArray(8 * 4, 'a') + "\n";
  return b;
}

QByteArray Replace(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
  // Fails the test when the text to damage is absent, so no case can pass by leaving the file
  // valid.
  EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
  return bytes.replace(from, to);
}

// `valid` as a ranked game's file, naming the ticket `id` as it stands.
QByteArray Ticketed(const QByteArray& valid, const QByteArray& id) {
  return Replace(Replace(valid, "replay 1\n", "replay 2\n"), "Z\nscore 1",
                 "Z\nticket " + id + "\nscore 1");
}

struct BadCase {
  const char* name;
  QByteArray bytes;
  const char* errorHas;
};

TEST(ReplayFile, EveryDamagedOrHostileFileGetsOneClearLine) {
  const QByteArray valid = Valid();
  ASSERT_TRUE(ParseReplay(valid).tape) << ParseReplay(valid).error.toStdString();
  // Three name lengths reach three limits: 10 MB is larger than any replay, 600 bytes damages the
  // event, 5000 makes the line far too long. A ticket in a version 1 file is read where the first
  // score belongs.
  const std::vector<BadCase> cases = {
      {"empty", "", "the file is empty"},
      {"binary",
       QByteArray("\x7f"
                  "ELF\x02\x01\x01\0\0\0\n",
                  11),
       "this is no Torvane replay"},
      {"another program's text", "hello world\n", "this is no Torvane replay"},
      {"unknown format", Replace(valid, "torvane-replay 1\n", "torvane-replay 7\n"),
       "format version 7 is unknown"},
      {"other rules", Replace(valid, "rules " + QByteArray::number(kRulesVersion), "rules 999"),
       "rules version 999"},
      {"cut in the header", valid.left(valid.indexOf("score 4")), "cut off in its header"},
      {"cut in a line", valid.left(valid.size() - 5), "cut off in the middle of a line"},
      {"cut after a line", valid.left(valid.indexOf("40 end")), "no end line"},
      {"negative frame", Replace(valid, "3 k L 1", "-3 k L 1"), "frame number"},
      {"absurd frame", Replace(valid, "40 c pause", "99999999999 c pause"), "frame number"},
      {"frames backwards", Replace(valid, "3 k L 1", "1 k L 1\n0 s 5"), "go backwards"},
      {"negative key answer", Replace(valid, "3 k L 1", "3 k L -1"),
       "line 19: the event is damaged"},
      {"unknown key", Replace(valid, "3 k L 1", "3 k Q 1"), "the event is damaged"},
      {"seed too large", Replace(valid, "0 s 12", "0 s 4294967296"), "the event is damaged"},
      {"unknown event", Replace(valid, "3 k L 1", "3 z 1"), "of no kind this game knows"},
      {"unknown command", Replace(valid, "c pause", "c launch"), "the event is damaged"},
      {"two first frames", Replace(valid, "2 g 29", "2 f 29"), "first frame is misplaced"},
      {"no first frame", Replace(valid, "1 f 100\n", ""), "no first frame"},
      {"negative gap", Replace(valid, "2 g 29", "2 g -29"), "the event is damaged"},
      {"a 10 MB name", Replace(valid, "5 n Ann", "5 n " + QByteArray(10 * 1024 * 1024, 'A')),
       "larger than any replay"},
      {"a long name", Replace(valid, "5 n Ann", "5 n " + QByteArray(600, 'A')),
       "the event is damaged"},
      {"a far too long line", Replace(valid, "5 n Ann", "5 n " + QByteArray(5000, 'A')),
       "far too long"},
      {"a raw space in a text", Replace(valid, "5 n Ann", "5 n Ann Lee"), "the event is damaged"},
      {"a NUL in a line", Replace(valid, "3 k L 1", QByteArray("3 k L\0 1", 8)), "damaged"},
      {"a place out of order", Replace(valid, "score 4 0", "score 9 0"), "entry 4"},
      {"a negative place", Replace(valid, "score 4 0", "score -4 0"), "entry 4"},
      {"a damaged checkpoint", Replace(valid, "32 h 00000000000000ff", "32 h xyz"),
       "checkpoint is damaged"},
      {"a checkpoint beyond the end", Replace(valid, "32 h", "41 h"), "checkpoint is damaged"},
      {"frames backwards at a checkpoint", Replace(valid, "40 c pause", "31 c pause"),
       "go backwards"},
      {"a creature of 2", Replace(valid, "200 0 0 0 0 0 1 ", "200 0 0 0 0 0 2 "),
       "checkpoint is damaged"},
      {"a frame's hash missing", Replace(valid, "0000beef\n", "beef\n"), "checkpoint is damaged"},
      {"a frame's hash not hex", Replace(valid, "beef\n", "bxef\n"), "checkpoint is damaged"},
      {"no frame hashes", Replace(valid, "0000beef\n", "\n"), "checkpoint is damaged"},
      {"an absurd end that nothing covers",
       Replace(valid, "40 end 00000000000000ff 0 20 200 0 0 0 0 0 0 " + QByteArray(8 * 4, 'a'),
               "9999999 end 00000000000000ff 0 20 200 0 0 0 0 0 0 -"),
       "checkpoint is damaged"},
      {"a line after the end", valid + "41 s 5\n", "follows the end"},
      {"an empty line", Replace(valid, "3 k L 1\n", "\n"), "empty or damaged"},
      {"carriage returns", Replace(valid, "3 k L 1\n", "3 k L 1\r\n"), "damaged"},
      {"a ticket in a version 1 file", Replace(valid, "Z\nscore 1", "Z\nticket ab12\nscore 1"),
       "line 6: leaderboard entry 1 is missing"},
      {"version 2 without its ticket", Replace(valid, "replay 1\n", "replay 2\n"),
       "line 6: the ticket is missing or damaged"},
      {"a ticket id in capitals", Ticketed(valid, "AB12"), "the ticket is missing or damaged"},
      {"a ticket id that is a path", Ticketed(valid, "..%2Fab"), "the ticket is missing"},
      {"an empty ticket id", Ticketed(valid, "="), "the ticket is missing or damaged"},
      {"a ticket id too long", Ticketed(valid, QByteArray(65, 'a')), "the ticket is missing"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ReplayRead read = ParseReplay(c.bytes);
    // Every damaged file yields no tape, whatever else the parser reached.
    EXPECT_FALSE(read.tape);
    EXPECT_NE(read.error.toStdString().find(c.errorHas), std::string::npos)
        << read.error.toStdString();
    // The error must be one line under 200 characters, whatever the input holds.
    EXPECT_FALSE(read.error.contains(QLatin1Char('\n')));
    EXPECT_LT(read.error.size(), 200);
  }
}

TEST(ReplayFile, ARankedGameNamesItsTicketInAVersionTheOlderReadersRefuse) {
  const QByteArray plain = Valid();
  // The ticket id is lowercase hex; capitals, an encoded path, an empty id and 65 characters are
  // refused above.
  const QByteArray ranked = Ticketed(plain, "9f2c04e1b7a3d655");
  const ReplayRead read = ParseReplay(ranked);
  ASSERT_TRUE(read.tape) << read.error.toStdString();
  EXPECT_EQ(read.tape->header.ticketId, QStringLiteral("9f2c04e1b7a3d655"));
  // A ticket raises the format version to kTicketedReplayFormatVersion.
  EXPECT_EQ(read.tape->header.formatVersion, kTicketedReplayFormatVersion);
  EXPECT_EQ(FormatReplay(*read.tape), ranked);
  // A reader of version 1 alone stops at the first line.
  EXPECT_TRUE(ranked.startsWith("torvane-replay 2\n"));

  // Without a ticket the file stays as every reader reads it.
  Tape tape = *read.tape;
  // With the ticket cleared FormatReplay writes version 1 again, byte for byte the plain file.
  tape.header.ticketId.clear();
  EXPECT_EQ(FormatReplay(tape), plain);
  const ReplayRead old = ParseReplay(plain);
  ASSERT_TRUE(old.tape);
  EXPECT_TRUE(old.tape->header.ticketId.isEmpty());
  // The ticket changes only the header; both files hold the same events.
  EXPECT_EQ(old.tape->events.size(), read.tape->events.size());
}

TEST(ReplayFile, ARefusalSaysItsKindForAProgram) {
  const QByteArray valid = Valid();
  // Cut-off files, the empty one included, are kCutOff while text from another program is
  // kDamaged; "too large" is one byte past kMaxReplayBytes.
  const struct {
    const char* name;
    QByteArray bytes;
    ReplayFault fault;
  } cases[] = {
      {"valid", valid, ReplayFault::kNone},
      {"damaged", Replace(valid, "3 k L 1", "3 k Q 1"), ReplayFault::kDamaged},
      {"no replay", "hello\n", ReplayFault::kDamaged},
      {"empty", "", ReplayFault::kCutOff},
      {"cut in the header", valid.left(valid.indexOf("score 4")), ReplayFault::kCutOff},
      {"cut in a line", valid.left(valid.size() - 5), ReplayFault::kCutOff},
      {"cut after a line", valid.left(valid.indexOf("40 end")), ReplayFault::kCutOff},
      {"too large", QByteArray(kMaxReplayBytes + 1, 'x'), ReplayFault::kTooLarge},
      {"other rules", Replace(valid, "rules " + QByteArray::number(kRulesVersion), "rules 999"),
       ReplayFault::kOtherRules},
      {"other format", Replace(valid, "replay 1\n", "replay 3\n"), ReplayFault::kOtherFormat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseReplay(c.bytes).fault, c.fault);
  }
}

// The smallest file that reads: a header and an end.
QByteArray Smallest() {
  // A default tape with only the versions set formats to a header and an end line.
  Tape tape;
  tape.header.formatVersion = kReplayFormatVersion;
  tape.header.rulesVersion = kRulesVersion;
  return FormatReplay(tape);
}

struct NotAReplay {
  QString path;
  const char* error;
};

TEST(ReplayFile, OnlyARegularFileIsReadAndAnythingElseSaysWhatItIs) {
  QTemporaryDir dir;
  const QString game = dir.filePath("game.tvr");
  QFile f(game);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Smallest());
  f.close();
  ASSERT_TRUE(QFile::link(game, dir.filePath("link.tvr")));
  // A link to a replay is followed and read like the file itself.
  EXPECT_TRUE(ReadReplay(dir.filePath("link.tvr")).tape) << "a link to a replay reads";
  // A link to a folder, named like a replay, must be refused as a folder, so the kind is judged
  // after following links.
  ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("folder.tvr")));
  for (const NotAReplay& c : {
           // Error texts are compared whole here, not by fragment.
           NotAReplay{dir.filePath("none.tvr"), "cannot open it: No such file or directory"},
           NotAReplay{dir.path(), "it is a folder, not a file"},
           NotAReplay{dir.filePath("folder.tvr"), "it is a folder, not a file"},
           NotAReplay{QStringLiteral("/dev/null"), "it is a device, not a file"},
       }) {
    SCOPED_TRACE(c.path.toStdString());
    const ReplayRead read = ReadReplay(c.path);
    EXPECT_FALSE(read.tape);
    EXPECT_EQ(read.error, QString::fromUtf8(c.error));
  }
}

TEST(ReplayFile, AReplayOpensWhateverBytesItsNameHolds) {
  QTemporaryDir dir;
  // The name is joined as bytes, not through QString, so it reaches the disk unchanged.
  const QByteArray name = QFile::encodeName(dir.path()) + "/game \xff\xfe\xe4\xb8.tvr";
  const QByteArray bytes = Smallest();
  // O_EXCL makes the call fail rather than reuse an entry already there.
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
  ::close(fd);
  const QString path = DecodeFileName(name);
  // Encoding the decoded path gives back the very bytes, so ReadReplay can reach the file through
  // a QString.
  EXPECT_EQ(EncodeFileName(path), name);
  const ReplayRead read = ReadReplay(path);
  EXPECT_TRUE(read.tape) << read.error.toStdString();
  ::unlink(name.constData());  // which the temporary folder cannot name
}

}  // namespace
}  // namespace torvane
