// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/tape_playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "support/fakes.h"
#include "support/recorded_game.h"
#include "support/scripted_play.h"

// A game recorded through the seams and the window's commands, then played back from its
// tape by seams the rules cannot tell from the player's.

namespace torvane {
namespace {

// The paint callback captures `picture` by reference, which holds because the recording runs
// entirely within this call.
Tape Record(uint64_t seed = 1, int frames = testing::kScriptedFrames) {
  testing::FakeSilhouette picture;
  testing::ScriptedRecording how;
  how.seed = seed;
  how.frames = frames;
  how.silhouette = &picture;
  how.paint = [&picture](const World& w) { testing::PaintSilhouettes(w, picture); };
  return testing::RecordScriptedGame(how);
}

// This holds what a playback ended with: the frames run, whether it finished, its divergence if
// any, its final checkpoint and the sound cues heard.
struct Played {
  int32_t frames = 0;
  bool finished = false;
  std::optional<Divergence> divergence;
  Checkpoint state;
  std::vector<std::string> cues;
};

// A tape played on the fakes, its silhouettes painted as the renderer would, started.
struct FakePlayback {
  // `picture` and `sound` are declared before `playback`, which takes them in its constructor.
  // After each frame the painter repaints the silhouettes from the playback's world, as the
  // recording did, so the rules read the same silhouettes.
  explicit FakePlayback(const Tape& tape) : playback(tape, sound, picture) {
    painter.onFrame = [this] { testing::PaintSilhouettes(playback.world(), picture); };
    playback.SetPainter(&painter);
    playback.Start();
  }
  testing::FakeSilhouette picture;
  testing::RecordingSound sound;
  TapePlayback playback;
  testing::FakePainter painter;
};

Played Play(const Tape& tape) {
  FakePlayback played(tape);
  TapePlayback& playback = played.playback;
  // `Step` returns false once the tape has ended or the game has diverged from it.
  while (playback.Step()) {
  }
  return {playback.FramesRun(), playback.Finished(), playback.Diverged(), playback.State(),
          played.sound.cues};
}

const Tape& Recorded() {
  // The tape is recorded once per test program and shared. Tests that change it work on a copy.
  static const Tape tape = Record();
  return tape;
}

TEST(TapePlayback, ARecordedGameReplaysToEveryCheckpointAndToItsEnd) {
  const Tape& tape = Recorded();
  // The script must keep putting every kind of input on the tape.
  std::map<TapeKind, int> kinds;
  std::map<std::string, int> commands;
  for (const TapeEvent& e : tape.events) {
    ++kinds[e.kind];
    if (e.kind == TapeKind::Command)
      ++commands[std::string(CommandName(static_cast<Command>(e.value)))];
  }
  for (TapeKind kind :
       {TapeKind::FrameTick, TapeKind::FrameGap, TapeKind::ClockOffset, TapeKind::KeyChange,
        TapeKind::Seed, TapeKind::Information, TapeKind::YesNo, TapeKind::Date})
    EXPECT_GT(kinds[kind], 0) << static_cast<int>(kind);
  // The two Text events come from the rig's answers: an empty name, then "Ann Lee".
  EXPECT_EQ(kinds[TapeKind::Text], 2) << "the empty name, then the name";
  for (const char* name : {"scene", "pause", "help", "hold", "let-go", "exit", "leaderboard-close"})
    EXPECT_GT(commands[name], 0) << name;
  EXPECT_GE(commands["pause"], 2) << "a pause and its resume";
  ASSERT_TRUE(tape.record);
  // Place 2 follows from the rig's table, with Bo's 900 at place 1 and Cy's 5 at place 2.
  EXPECT_EQ(tape.record->place, 2);
  EXPECT_EQ(tape.record->name, QStringLiteral("Ann Lee"));
  EXPECT_EQ(tape.end.frame, testing::kScriptedFrames);
  // This uses integer division: one checkpoint for each whole checkpoint period in the game.
  EXPECT_EQ(tape.checkpoints.size(), size_t{testing::kScriptedFrames / kCheckpointFrames});
  // A line only where something changed: far fewer events than frames times keys.
  EXPECT_LT(tape.events.size(), size_t{testing::kScriptedFrames});

  const Played played = Play(tape);
  EXPECT_FALSE(played.divergence) << played.divergence->frame << ": " << played.divergence->what;
  EXPECT_TRUE(played.finished);
  EXPECT_EQ(played.frames, tape.end.frame);
  // Both the hash and the summary must match the recorded end checkpoint.
  EXPECT_EQ(played.state.hash, tape.end.hash);
  EXPECT_EQ(played.state.summary, tape.end.summary);
  EXPECT_GT(std::count(played.cues.begin(), played.cues.end(), "explo"), 0) << "it sounds";
}

TEST(TapePlayback, TheSameSeedRecordsTheSameGameAndAnotherSeedAnother) {
  // Recording again with the same seed must match checkpoint by checkpoint, while seed 2 must end
  // on a different hash.
  const Tape again = Record(1);
  ASSERT_EQ(again.checkpoints.size(), Recorded().checkpoints.size());
  for (size_t i = 0; i < again.checkpoints.size(); ++i)
    EXPECT_EQ(again.checkpoints[i].hash, Recorded().checkpoints[i].hash) << i;
  EXPECT_NE(Record(2).end.hash, Recorded().end.hash);
}

// The gap before each frame, as the tape says it: the last gap set at or before the frame.
std::vector<int32_t> GapsOnTape(const Tape& tape) {
  // The vector is indexed by frame, from 0 to the end frame. Each FrameGap event overwrites its
  // own frame and every later one, so the latest event wins. For example, 30 set at frame 1 and 31
  // at frame 40 give 30 for frames 1 to 39 and 31 from frame 40 on.
  std::vector<int32_t> gaps(static_cast<size_t>(tape.end.frame) + 1, 0);
  for (const TapeEvent& e : tape.events)
    if (e.kind == TapeKind::FrameGap) std::fill(gaps.begin() + e.frame, gaps.end(), e.value);
  return gaps;
}

TEST(TapePlayback, TellsTheGapBeforeEachFrameAheadOfIt) {
  const Tape& tape = Recorded();
  const std::vector<int32_t> gaps = GapsOnTape(tape);
  // What the tape must hold for the check to mean something.
  int changes = 0, changesAfterCommands = 0;
  for (const TapeEvent& e : tape.events) {
    // A FrameGap event counts only if it changes the gap, that is, if its value differs from the
    // gap in force on the frame before.
    if (e.kind != TapeKind::FrameGap || gaps[e.frame - 1] == e.value) continue;
    ++changes;
    // A change counts as following commands when a Command event sits on the frame just before it.
    changesAfterCommands += std::any_of(tape.events.begin(), tape.events.end(), [&](auto& c) {
      return c.kind == TapeKind::Command && c.frame == e.frame - 1;
    });
  }
  EXPECT_GT(changes, 10);
  EXPECT_GT(changesAfterCommands, 0) << "a frame's commands come between it and the new gap";

  FakePlayback played(tape);
  TapePlayback& playback = played.playback;
  EXPECT_EQ(playback.NextGapMs(), 0) << "nothing comes before the first frame";
  playback.Step();
  // After `frame` frames have run, NextGapMs must already give the gap that comes before frame +
  // 1.
  for (int32_t frame = 1; frame < tape.end.frame; ++frame) {
    ASSERT_EQ(playback.FramesRun(), frame);
    EXPECT_EQ(playback.NextGapMs(), gaps[frame + 1]) << "before frame " << frame + 1;
    ASSERT_TRUE(playback.Step());
  }
}

// The first event of `kind` at or after `fromFrame`.
TapeEvent& Find(Tape& tape, TapeKind kind, int32_t fromFrame = 0) {
  for (TapeEvent& e : tape.events)
    if (e.kind == kind && e.frame >= fromFrame) return e;
  throw std::logic_error("no such event on the tape");
}

struct Tamper {
  const char* name;
  // Changes the tape; returns the frame the change takes effect in.
  std::function<int32_t(Tape&)> change;
  // What the divergence must say.
  std::string whatHas;
  // Found by the next checkpoint at the latest; a changed seed may change nothing at once.
  bool byNextCheckpoint = true;
};

TEST(TapePlayback, AChangedTapeStopsAtTheFrameWhereTheGameGoesAnotherWay) {
  const std::vector<Tamper> tampers = {
      {"a key held one frame less",
       [](Tape& t) {
         // This flips the held state of the first key change at or after frame 300.
         TapeEvent& e = Find(t, TapeKind::KeyChange, 300);
         e.extra = 1 - e.extra;
         return e.frame;
       },
       "its state is not the recorded one"},
      {"other seeds",
       [](Tape& t) {
         int32_t first = -1;
         for (TapeEvent& e : t.events)
           if (e.kind == TapeKind::Seed && e.frame >= 400) {
             // Every seed from frame 400 on is changed, and the first one's frame is returned. A
             // changed seed may not matter at once, so this case is exempt from the
             // next-checkpoint bound.
             e.value ^= 0x5A5A5;
             if (first < 0) first = e.frame;
           }
         return first;
       },
       "the game asks for a seed", false},
      {"a seed missing",
       [](Tape& t) {
         auto it = std::find_if(t.events.begin(), t.events.end(), [](const TapeEvent& e) {
           return e.kind == TapeKind::Seed && e.frame >= 500;
         });
         const int32_t frame = it->frame;
         t.events.erase(it);
         return frame;
       },
       "asks for a seed"},
      {"a seed too many",
       [](Tape& t) {
         auto it = std::find_if(t.events.begin(), t.events.end(), [](const TapeEvent& e) {
           return e.kind == TapeKind::Seed && e.frame >= 600;
         });
         const int32_t frame = it->frame;
         // The copy goes directly after the original, on the same frame.
         t.events.insert(it + 1, *it);
         return frame;
       },
       "the tape holds a seed"},
      {"a checkpoint's score",
       [](Tape& t) {
         // The score and the hash of checkpoint 20 are both changed, and the reported difference
         // must name the score.
         Checkpoint& c = t.checkpoints[20];
         c.summary.score += 10;
         c.hash ^= 1;
         return c.frame;
       },
       "score"},
      {"the player says no to the record",
       [](Tape& t) {
         // This turns the first yes-or-no answer into a no, which leaves the typed-name events
         // after it with no question to answer.
         TapeEvent& e = Find(t, TapeKind::YesNo);
         e.value = 0;
         return e.frame;
       },
       "the tape goes on with a typed name"},
      {"the pause comes a frame later",
       [](Tape& t) {
         // This moves the first Scene command, not a Pause, one frame later. The frame returned is
         // the one it was on.
         auto it = std::find_if(t.events.begin(), t.events.end(), [](const TapeEvent& e) {
           return e.kind == TapeKind::Command && e.value == static_cast<int32_t>(Command::Scene);
         });
         it->frame += 1;
         const int32_t frame = it->frame - 1;
         // Kept in order: after the next frame's own events.
         std::stable_sort(t.events.begin(), t.events.end(),
                          [](const TapeEvent& a, const TapeEvent& b) { return a.frame < b.frame; });
         return frame;
       },
       "its state is not the recorded one"},
  };
  for (const Tamper& tamper : tampers) {
    SCOPED_TRACE(tamper.name);
    Tape tape = Recorded();
    const int32_t changed = tamper.change(tape);
    const Played played = Play(tape);
    ASSERT_TRUE(played.divergence) << "a changed tape must not replay as recorded";
    EXPECT_FALSE(played.finished);
    // A divergence is never reported before the changed frame. Where bounded, it must come by the
    // next checkpoint boundary: with a period P, a change at frame 3P+5 must be found by frame 4P.
    EXPECT_GE(played.divergence->frame, changed);
    if (tamper.byNextCheckpoint) {
      EXPECT_LE(played.divergence->frame, (changed / kCheckpointFrames + 1) * kCheckpointFrames);
    }
    EXPECT_NE(played.divergence->what.find(tamper.whatHas), std::string::npos)
        << played.divergence->what;
  }
}

struct AfterTheEnd {
  const char* name;
  std::vector<TapeEvent> more;
};

// The game ends with the leaderboard's close that saved; nothing can follow it.
TEST(TapePlayback, WhatFollowsTheCommandThatEndedTheGameMakesTheTapeDamaged) {
  const int32_t end = Recorded().end.frame;
  const auto command = [end](Command c) {
    // Each extra command is put on the end frame with no text.
    return TapeEvent{end, TapeKind::Command, static_cast<int32_t>(c), 0, -1};
  };
  const std::vector<AfterTheEnd> cases = {
      {"the help box and its close",
       {command(Command::Help), {end, TapeKind::Information, 0, 0, -1}}},
      {"another close", {command(Command::CloseLeaderboard)}},
      {"an exit", {command(Command::Exit)}},
      {"an answer nothing asked for", {{end, TapeKind::YesNo, 1, 0, -1}}},
      {"a thousand pauses", std::vector<TapeEvent>(1000, command(Command::Pause))},
  };
  for (const AfterTheEnd& c : cases) {
    SCOPED_TRACE(c.name);
    Tape tape = Recorded();
    // The recorded tape must end on the leaderboard close, so every addition comes after the
    // command that ended the game.
    ASSERT_EQ(tape.events.back().value, static_cast<int32_t>(Command::CloseLeaderboard));
    tape.events.insert(tape.events.end(), c.more.begin(), c.more.end());
    const Played played = Play(tape);
    ASSERT_TRUE(played.divergence);
    EXPECT_TRUE(played.divergence->damaged) << played.divergence->what;
    EXPECT_EQ(played.divergence->frame, end);
    EXPECT_NE(played.divergence->what.find("the game ended here"), std::string::npos)
        << played.divergence->what;
  }
  // The unchanged tape must still replay cleanly, so the divergences above come only from the
  // additions.
  const Played whole = Play(Recorded());
  EXPECT_FALSE(whole.divergence);
}

struct EntryChange {
  const char* name;
  std::function<void(std::optional<TapeRecord>&)> change;
  std::string what;
};

// The entry on the tape is what the replayed game wrote to its table: one forged, added to
// a game that made none or taken away is a difference at the game's end.
TEST(TapePlayback, TheLeaderboardEntryOnTheTapeIsTheOneTheGameMade) {
  const std::optional<TapeRecord>& made = Recorded().record;
  ASSERT_TRUE(made);
  // This builds the entry text the divergence message must contain, in the form "name (place N, P
  // points, date)".
  const auto words = [](const QString& name, int32_t place, int32_t points, const QString& date) {
    return name.toStdString() + " (place " + std::to_string(place) + ", " + std::to_string(points) +
           " points, " + date.toStdString() + ")";
  };
  const std::string entry = words(made->name, made->place, made->points, made->date);
  // This picks a place that is surely not the recorded one.
  const int32_t otherPlace = made->place == 1 ? 2 : 1;
  const std::vector<EntryChange> cases = {
      {"another name", [](auto& r) { r->name = QStringLiteral("Mallory"); },
       words(QStringLiteral("Mallory"), made->place, made->points, made->date) + " recorded, " +
           entry + " replayed"},
      {"another place", [otherPlace](auto& r) { r->place = otherPlace; },
       words(made->name, otherPlace, made->points, made->date) + " recorded"},
      {"more points", [](auto& r) { r->points = 9000; }, "9000 points"},
      {"another date", [](auto& r) { r->date = QStringLiteral("1999/1/1"); }, "1999/1/1"},
      {"a name that would break the line", [](auto& r) { r->name = QStringLiteral("A\nB"); },
       "A?B (place"},
      {"taken away", [](auto& r) { r.reset(); }, "is none recorded, " + entry + " replayed"},
  };
  for (const EntryChange& c : cases) {
    SCOPED_TRACE(c.name);
    Tape tape = Recorded();
    c.change(tape.record);
    const Played played = Play(tape);
    ASSERT_TRUE(played.divergence);
    // A changed entry counts as a difference at the end frame, not as a damaged tape.
    EXPECT_FALSE(played.divergence->damaged);
    EXPECT_EQ(played.divergence->frame, tape.end.frame);
    EXPECT_NE(played.divergence->what.find("the leaderboard entry made is "), std::string::npos);
    EXPECT_NE(played.divergence->what.find(c.what), std::string::npos) << played.divergence->what;
  }

  // A game that made none: one put on its tape is no entry of it.
  Tape none = Record(1, 3);  // scores nothing
  ASSERT_FALSE(none.record);
  ASSERT_FALSE(Play(none).divergence);
  // A forged entry is then put on a tape whose game made none.
  none.record = TapeRecord{1, 50, QStringLiteral("2026/1/1"), QStringLiteral("Mallory")};
  const Played added = Play(none);
  ASSERT_TRUE(added.divergence);
  EXPECT_NE(
      added.divergence->what.find("Mallory (place 1, 50 points, 2026/1/1) recorded, none replayed"),
      std::string::npos)
      << added.divergence->what;
}

}  // namespace
}  // namespace torvane
