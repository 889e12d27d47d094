// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/submission_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/texts.h"
#include "game/translation_files.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "replay/headless_replay.h"
#include "store/replay_file.h"
#include "support/qt_app.h"
#include "support/random_game.h"
#include "tape/rules_version.h"

// A tape sent to be ranked: read with its limits, played again, its score the replay's.

namespace torvane {
namespace {

// Recorded into ticketed tapes together with kTicketId and passed back to the ranked checks.
constexpr uint64_t kTicketSeed = 0x9e3779b97f4a7c15ull;
const QString kTicketId = QStringLiteral("5eed5eed");

// Recording and checking draw with the same font, so the boards and silhouettes the check plays
// again match those recorded.
QFont CheckFont() {
  return QFont(QStringLiteral("DejaVu Sans"), 12);
}

// A game of the random hand recorded with the game's renderer, as a file.
QByteArray Generated(uint64_t seed, int frames, bool ticketed,
                     testing::RandomGame::End end = testing::RandomGame::End::kExit,
                     bool* gameOver = nullptr) {
  testing::TestApp();
  const SpriteStore sprites;
  BoardRenderer renderer(sprites, CheckFont(),
                         texts::BoardTextsIn(QString::fromLatin1(kNativeLanguage)));
  testing::RandomGame how;
  how.seed = seed;
  how.frames = frames;
  how.end = end;
  // Only a ticketed game carries the ticket; without it the file is a plain replay.
  if (ticketed) how.ticket = Ticket{kTicketId, kTicketSeed};
  // The renderer both draws each board and gives the silhouettes the recording reads.
  how.silhouette = &renderer;
  how.paint = [&renderer](const World& w) { renderer.PaintBoard(w); };
  const testing::RandomRecording made = testing::RecordRandomGame(how);
  // Reports whether the recorded game reached its game over, for callers that need to know.
  if (gameOver) *gameOver = made.gameOver;
  return FormatReplay(made.tape);
}

// A ranked game that leaves with a new record: the hand's seed 4 makes one, under a table of
// others' names.
const QByteArray& Ranked() {
  // Built once, on first use, and shared by every test that asks: recording 3000 frames is the
  // slow part.
  static const QByteArray bytes = Generated(4, 3000, true);
  return bytes;
}

QByteArray Replace(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
  // Fails the test when `from` is absent, so an edit that no longer applies cannot pass as the
  // unchanged file; replace changes every occurrence.
  EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
  return bytes.replace(from, to);
}

// The line of `bytes` that starts with `start` (at a line's start), or empty.
QByteArray LineStarting(const QByteArray& bytes, const QByteArray& start) {
  // Matches only at byte 0 or right after a newline, so text inside a line is never taken; a
  // failed indexOf gives -1 + 1 = 0.
  const qsizetype at = bytes.startsWith(start) ? 0 : bytes.indexOf("\n" + start) + 1;
  // At 0 without a match at the start means no such line.
  if (at <= 0 && !bytes.startsWith(start)) return {};
  // The line's bytes up to, not including, its newline.
  return bytes.mid(at, bytes.indexOf('\n', at) - at);
}

// `line`'s word `i` (from 0) changed by `change`.
QByteArray WithWord(const QByteArray& line, int i,
                    const std::function<QByteArray(const QByteArray&)>& change) {
  // Words are split on single spaces, so word 0 is the line's first word.
  QByteArrayList words = line.split(' ');
  words[i] = change(words[i]);
  return words.join(' ');
}

QByteArray PlusOne(const QByteArray& number) {
  // Text that is no number reads as 0 and becomes "1".
  return QByteArray::number(number.toLongLong() + 1);
}

// The tape of `bytes` up to frame `last` only, its end the state the game had there: a
// file that reads and matches, but stops in the middle of the game.
QByteArray StoppedAt(const QByteArray& bytes, int32_t last) {
  const ReplayRead read = ParseReplay(bytes);
  EXPECT_TRUE(read.tape);
  Tape tape = *read.tape;
  Silence silence;
  HeadlessReplay replay(tape, CheckFont(), silence);
  // Steps until `last` frames have run or the tape ends first.
  while (replay.Playback().FramesRun() < last && replay.Step()) {
  }
  // The end line records the state after frame `last`, so the file still matches when checked.
  tape.end = replay.Playback().State();
  // The frame's own events stay; the window's commands after it, and all they asked, go.
  tape.events.erase(std::find_if(tape.events.begin(), tape.events.end(),
                                 [last](const TapeEvent& e) {
                                   return e.frame > last ||
                                          (e.frame == last && e.kind == TapeKind::Command);
                                 }),
                    tape.events.end());
  // Checkpoints at or past `last` go; the end state speaks for frame `last`.
  std::erase_if(tape.checkpoints, [last](const Checkpoint& c) { return c.frame >= last; });
  // One hash per frame run, frames 1 to `last`.
  tape.frameHashes.resize(static_cast<size_t>(last));
  // No leaderboard entry, since the game did not end here.
  tape.record.reset();
  return FormatReplay(tape);
}

// A file of more frames than two hours of play, small enough to be read: nothing in it
// would match, but it is refused before it is played.
QByteArray Endless() {
  Tape tape;
  tape.header.rulesVersion = kRulesVersion;
  // A seed, a tick and a gap of exactly the frame period, so the frame rate passes and only the
  // count is refused.
  tape.events.push_back({0, TapeKind::Seed, 1});
  tape.events.push_back({1, TapeKind::FrameTick, 0});
  tape.events.push_back({2, TapeKind::FrameGap, FrameLoop::kFramePeriodMs});
  // One frame past the limit.
  const int32_t frames = kMaxSubmissionFrames + 1;
  // Checkpoints every kCheckpointFrames and one zero hash per frame give the file the shape of a
  // tape that long.
  for (int32_t f = kCheckpointFrames; f < frames; f += kCheckpointFrames)
    tape.checkpoints.push_back({f, 0, {}});
  tape.frameHashes.assign(static_cast<size_t>(frames), 0);
  tape.end.frame = frames;
  return FormatReplay(tape);
}

TEST(SubmissionCheck, ARankedGameIsPlayedAgainAndItsScoreIsTheReplays) {
  const QByteArray& bytes = Ranked();
  // A ticketed tape carries its ticket as a header line.
  ASSERT_TRUE(bytes.contains("\nticket 5eed5eed\n"));
  const SubmittedTape read = ReadSubmission(bytes);
  ASSERT_TRUE(read.ok()) << read.reason.toStdString();
  EXPECT_EQ(read.ticketId, kTicketId);
  EXPECT_EQ(read.frames, 3000);

  // Verified against the seed the ticket was recorded with.
  const SubmissionResult r = VerifySubmission(read, CheckFont(), kTicketSeed);
  ASSERT_TRUE(r.ok()) << SubmissionCode(r.fault) << ": " << r.reason.toStdString();
  EXPECT_EQ(SubmissionCode(r.fault), "ok");
  EXPECT_TRUE(r.reason.isEmpty());
  // The score is the replay's, equal to the one on the tape's end line.
  EXPECT_EQ(r.score, read.tape->end.summary.score);
  EXPECT_GT(r.score, 0);
  ASSERT_TRUE(read.tape->record) << "the hand's game makes a new record";
  EXPECT_EQ(r.frames, 3000);
  EXPECT_EQ(r.ticketId, kTicketId);
  // Every frame at least a frame's period after the one before, pauses on top.
  EXPECT_GE(r.playedMs, int64_t{2999} * FrameLoop::kFramePeriodMs);
  // The time played is what PlayedMs counts from the tape's frame gaps.
  EXPECT_EQ(r.playedMs, PlayedMs(*read.tape));

  // Checked without its ticket, it plays the same and ranks nothing more.
  const SubmissionResult checked = CheckSubmission(bytes, CheckFont());
  EXPECT_TRUE(checked.ok());
  EXPECT_EQ(checked.score, r.score);
}

TEST(SubmissionCheck, AGameToItsGameOverAndAGameWithoutTicketPassAsTheyEnd) {
  bool gameOver = false;
  // Seed 4 asked to play on to a game over within 600 frames.
  const QByteArray over = Generated(4, 600, true, testing::RandomGame::End::kGameOver, &gameOver);
  ASSERT_TRUE(gameOver);
  const SubmissionResult r = CheckSubmission(over, CheckFont(), kTicketSeed);
  EXPECT_TRUE(r.ok()) << SubmissionCode(r.fault) << ": " << r.reason.toStdString();
  // A tape may end at the game over itself, before the way out.
  const QByteArray atGameOver = StoppedAt(over, r.frames);
  // StoppedAt drops the window's commands from frame r.frames on, the exit among them.
  EXPECT_FALSE(atGameOver.contains(" c exit "));
  const SubmissionResult stopped = CheckSubmission(atGameOver, CheckFont(), kTicketSeed);
  EXPECT_TRUE(stopped.ok()) << SubmissionCode(stopped.fault) << ": "
                            << stopped.reason.toStdString();
  // Stopping at the game over keeps the score.
  EXPECT_EQ(stopped.score, r.score);

  // An unticketed game that ends by its exit.
  const QByteArray free = Generated(5, 1200, false);
  // An unticketed file's header starts with version 1.
  EXPECT_TRUE(free.startsWith("torvane-replay 1\n"));
  const SubmissionResult checked = CheckSubmission(free, CheckFont());
  EXPECT_TRUE(checked.ok()) << checked.reason.toStdString();
  EXPECT_TRUE(checked.ticketId.isEmpty());
}

TEST(SubmissionCheck, TheGamesRecordedInTheWindowCheckAsSent) {
  testing::TestApp();
  QStringList games{QStringLiteral(TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr")};
  const QDir recorded(QStringLiteral(TORVANE_SOURCE_DIR "/tests/replays"));
  // Every recorded .tvr in the folder joins the scripted game.
  for (const QString& name : recorded.entryList({QStringLiteral("*.tvr")}, QDir::Files))
    games << recorded.filePath(name);
  // At least one recorded game besides the scripted one.
  ASSERT_GE(games.size(), 2);
  for (const QString& game : games) {
    SCOPED_TRACE(game.toStdString());
    QFile f(game);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const SubmissionResult r = CheckSubmission(bytes, CheckFont());
    EXPECT_TRUE(r.ok()) << SubmissionCode(r.fault) << ": " << r.reason.toStdString();
    // The check's score is the score written in the tape's end state.
    EXPECT_EQ(r.score, ParseReplay(bytes).tape->end.summary.score);
  }
}

TEST(SubmissionCheck, TheTapeKeptHasNoOthersNamesAndStillChecks) {
  const QByteArray& bytes = Ranked();
  const SubmissionResult r = CheckSubmission(bytes, CheckFont(), kTicketSeed);
  ASSERT_TRUE(r.ok());
  const ReplayRead original = ParseReplay(bytes);
  const ReplayRead kept = ParseReplay(r.blanked);
  ASSERT_TRUE(kept.tape) << kept.error.toStdString();
  int named = 0;
  // Places 1 to kLast of the header's table are compared.
  for (int i = 1; i <= ScoreTable::kLast; ++i) {
    SCOPED_TRACE(i);
    // Counts the names the sent table had, so the test cannot pass on a table that was empty
    // already.
    named += original.tape->header.scores[i].Name.isEmpty() ? 0 : 1;
    EXPECT_TRUE(kept.tape->header.scores[i].Name.isEmpty());
    EXPECT_TRUE(kept.tape->header.scores[i].Date.isEmpty());
    // Points stay; only names and dates are blanked.
    EXPECT_EQ(kept.tape->header.scores[i].Points, original.tape->header.scores[i].Points);
  }
  EXPECT_GT(named, 0) << "the hand's table has names to blank";
  // Only the header's table changed: the game, its entry and its ticket are as sent.
  EXPECT_EQ(r.blanked.mid(r.blanked.indexOf("\n0 ")), bytes.mid(bytes.indexOf("\n0 ")));
  EXPECT_EQ(kept.tape->record, original.tape->record);

  const SubmissionResult again = CheckSubmission(r.blanked, CheckFont(), kTicketSeed);
  ASSERT_TRUE(again.ok()) << again.reason.toStdString();
  EXPECT_EQ(again.score, r.score);
  EXPECT_EQ(again.blanked, r.blanked) << "blanking twice changes nothing more";
}

// One way a tape is refused: how to make its bytes, the fault expected and text the reason must
// hold.
struct Refusal {
  const char* name;
  std::function<QByteArray()> bytes;
  SubmissionFault fault;
  const char* reasonHas;
  bool ranked = true;  // checked with the ticket's seed
};

TEST(SubmissionCheck, EachRefusalSaysItsCodeAndOneLine) {
  const QByteArray& good = Ranked();
  // Lines of the good tape to edit: its end and leaderboard entry at frame 3000, its checkpoint at
  // frame 1600 and the header's first score.
  const QByteArray end = LineStarting(good, "3000 end ");
  const QByteArray record = LineStarting(good, "3000 r ");
  const QByteArray checkpoint = LineStarting(good, "1600 h ");
  const QByteArray firstScore = LineStarting(good, "score 1 ");
  const std::vector<Refusal> cases = {
      {"a forged score on the end line",
       [&] { return Replace(good, end, WithWord(end, 3, [](auto) { return "999999"; })); },
       SubmissionFault::kDiverges, "frame 3000 differs: score 999999 recorded"},
      {"a forged score at a checkpoint",
       [&] { return Replace(good, checkpoint, WithWord(checkpoint, 3, PlusOne)); },
       SubmissionFault::kDiverges, "frame 1600 differs: score "},
      {"a forged entry's points",
       [&] { return Replace(good, record, WithWord(record, 3, PlusOne)); },
       SubmissionFault::kDiverges, "the leaderboard entry made is"},
      {"a forged entry's place",
       [&] {
         // Word 2 of the entry line is its place: p % 10 + 1 moves it on by one, 3 to 4, and 10
         // back to 1.
         return Replace(good, record, WithWord(record, 2, [](const QByteArray& p) {
                          return QByteArray::number(p.toInt() % 10 + 1);
                        }));
       },
       SubmissionFault::kDiverges, "the leaderboard entry made is"},
      {"a forged leaderboard line", [&] { return Replace(good, firstScore, "score 1 99999 = ="); },
       SubmissionFault::kDiverges, "differs"},
      {"an edited input",
       [&] {
         // A turn to the left a third into the file comes with a push on the right arrow.
         const qsizetype at = good.indexOf(" k L 1\n", good.size() / 3);
         // Found past the first third of the file.
         EXPECT_GT(at, 0);
         QByteArray edited = good;
         // `at` is the space before 'k', so at + 3 is the 'L', made 'R'.
         edited[at + 3] = 'R';
         return edited;
       },
       SubmissionFault::kDiverges, "differs"},
      {"a cut tape", [&] { return good.left(good.size() / 2); }, SubmissionFault::kCutOff,
       "cut off"},
      {"a tape cut at a line", [&] { return good.left(good.indexOf("\n2000 ") + 1); },
       SubmissionFault::kCutOff, "it has no end line"},
      {"a game not ended", [&] { return StoppedAt(good, 2000); }, SubmissionFault::kNotEnded,
       "the tape stops at frame 2000 while the game goes on"},
      {"more after the game ended",
       [&] { return Replace(good, "\n" + record, "\n3000 c pause 9\n" + record); },
       SubmissionFault::kDamaged, "the game ended here"},
      {"another rules version",
       [&] {
         // The header's rules line set one version past the program's.
         return Replace(good, "\nrules " + QByteArray::number(kRulesVersion) + "\n",
                        "\nrules " + QByteArray::number(kRulesVersion + 1) + "\n");
       },
       SubmissionFault::kRulesVersion, "rules version"},
      {"too large", [&] { return good + QByteArray(kMaxSubmissionBytes, '\n'); },
       SubmissionFault::kTooLarge, "more than the 4194304 taken"},
      {"too many frames", Endless, SubmissionFault::kTooManyFrames, "two hours"},
      {"frames faster than the game runs",
       [&] {
         // The frame gap recorded at frame 2, replaced by 10 ms between frames.
         const QByteArray gap = LineStarting(good, "2 g ");
         return Replace(good, "\n" + gap + "\n", "\n2 g 10\n");
       },
       SubmissionFault::kTooFast, "frames 10 ms apart"},
      {"seeds that do not follow",
       [&] {
         // An unticketed game relabelled as version 2 with a ticket line put before its score
         // table, so its seeds are not the ones the ticket's seed gives.
         return Generated(11, 3000, false)
             .replace("replay 1\n", "replay 2\n")
             .replace("Z\nscore 1", "Z\nticket 5eed5eed\nscore 1");
       },
       SubmissionFault::kSeeds, "seeds do not follow"},
      {"no ticket", [] { return Generated(6, 300, false); }, SubmissionFault::kNoTicket,
       "without a ticket"},
      {"no replay", [] { return QByteArray("GET / HTTP/1.1\r\n\r\n"); },
       SubmissionFault::kUnreadable, "this is no Torvane replay"},
      {"a damaged line", [&] { return Replace(good, "\n2 g ", "\n2 g -"); },
       SubmissionFault::kUnreadable, "the event is damaged"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case makes its bytes here, inside the trace.
    const QByteArray bytes = c.bytes();
    const SubmissionResult r =
        CheckSubmission(bytes, CheckFont(), c.ranked ? std::optional(kTicketSeed) : std::nullopt);
    EXPECT_EQ(SubmissionCode(r.fault), SubmissionCode(c.fault)) << r.reason.toStdString();
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.reason.toStdString().find(c.reasonHas), std::string::npos)
        << r.reason.toStdString();
    // Each refusal is one line under 200 characters, scores nothing and keeps no tape.
    EXPECT_FALSE(r.reason.contains(QLatin1Char('\n')));
    EXPECT_LT(r.reason.size(), 200);
    EXPECT_EQ(r.score, 0);
    EXPECT_TRUE(r.blanked.isEmpty());
  }
}

TEST(SubmissionCheck, EveryCodeIsItsOwnWord) {
  std::vector<std::string_view> codes;
  // Each integer from 0 to kNotEnded is cast to a fault, so the list pins the codes and their
  // order: twelve distinct words.
  for (int i = 0; i <= static_cast<int>(SubmissionFault::kNotEnded); ++i)
    codes.push_back(SubmissionCode(static_cast<SubmissionFault>(i)));
  EXPECT_EQ(codes,
            (std::vector<std::string_view>{
                "ok", "too_large", "unreadable", "cut_off", "rules_version", "too_many_frames",
                "too_fast", "no_ticket", "seeds", "damaged", "diverges", "not_ended"}));
}

TEST(SubmissionCheck, TwoThreadsCheckAtOnceAsOneDoes) {
  testing::TestApp();
  // Two ticketed tapes; each is first checked alone to give the results the threads must repeat.
  const std::vector<QByteArray> tapes = {Ranked(), Generated(12, 2500, true)};
  std::vector<SubmissionResult> alone;
  for (const QByteArray& t : tapes) alone.push_back(CheckSubmission(t, CheckFont(), kTicketSeed));
  // One font object is shared by both threads.
  const QFont shared = CheckFont();
  std::vector<std::vector<SubmissionResult>> together(tapes.size());
  std::vector<std::thread> workers;
  for (size_t i = 0; i < tapes.size(); ++i)
    workers.emplace_back([&, i] {
      for (int round = 0; round < 3; ++round)
        together[i].push_back(CheckSubmission(tapes[i], shared, kTicketSeed));
    });
  // Joined before any result is read.
  for (std::thread& w : workers) w.join();
  for (size_t i = 0; i < tapes.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(alone[i].ok()) << alone[i].reason.toStdString();
    for (const SubmissionResult& r : together[i]) {
      EXPECT_TRUE(r.ok()) << r.reason.toStdString();
      EXPECT_EQ(r.score, alone[i].score);
      EXPECT_EQ(r.frames, alone[i].frames);
      // Each round run together gives the same score, frames and blanked tape as the check alone.
      EXPECT_EQ(r.blanked, alone[i].blanked);
    }
  }
}

}  // namespace
}  // namespace torvane
