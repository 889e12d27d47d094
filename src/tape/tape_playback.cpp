// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/tape_playback.h"

#include "game/exit_path.h"
#include "game/frame_loop.h"
#include "game/game.h"
#include "game/game_commands.h"
#include "game/seeded_random.h"
#include "tape/tape_answers.h"
#include "tape/world_hash.h"

namespace torvane {
namespace {

// The hash and the values a checkpoint holds in clear: a file whose score was changed
// beside a hash left as it was is no recording.
bool SameState(const Checkpoint& recorded, const Checkpoint& replayed) {
  return recorded.hash == replayed.hash && recorded.summary == replayed.summary;
}

// The entry the played game made, under the name typed last and the date given.
std::optional<TapeRecord> RecordMade(const Tape& tape, const World& w) {
  // Each Text or Date event with an index replaces the one before it, so the last name typed and
  // the last date win. A cancelled box (index -1) leaves the earlier name in place.
  const QString* name = nullptr;
  const QString* date = nullptr;
  for (const TapeEvent& e : tape.events) {
    if (e.text < 0) continue;
    if (e.kind == TapeKind::Text) name = &tape.texts[static_cast<size_t>(e.text)];
    if (e.kind == TapeKind::Date) date = &tape.texts[static_cast<size_t>(e.text)];
  }
  // Without both a name and a date, the played game cannot have made an entry.
  if (!name || !date) return std::nullopt;
  return FindRecord(w.Scores, w.Score, *name, *date);
}

std::string Words(const std::optional<TapeRecord>& r) {
  if (!r) return "none";
  std::string words = r->name.toStdString() + " (place " + std::to_string(r->place) + ", " +
                      std::to_string(r->points) + " points, " + r->date.toStdString() + ")";
  // A forged entry's text stays on the one line that tells it.
  for (char& c : words)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return words;
}

// What differs between the entry a recording holds and the one the replayed game made;
// empty when they are one.
std::string EntryDifference(const std::optional<TapeRecord>& recorded,
                            const std::optional<TapeRecord>& replayed) {
  // The two are equal when both are absent, or when place, points, date and name all match.
  if (recorded == replayed) return {};
  return "the leaderboard entry made is " + Words(recorded) + " recorded, " + Words(replayed) +
         " replayed";
}

}  // namespace

// Members are built in declaration order: the cursor, then each seam over it, then the game over
// the seams, then the loop and exit path over the game, and the commands last. The exit path is
// handed to the commands only once all of them exist.
struct TapePlayback::Parts {
  Parts(const Tape& tape, SoundPlayer& sound, const Silhouette& silhouette)
      : cursor(tape),
        clock(cursor),
        keys(cursor),
        seeds(cursor),
        random(seeds),
        dialogs(cursor),
        date(cursor),
        game(Seams{clock, keys, random, sound, silhouette, dialogs}),
        loop(game, clock, end, end),
        exitPath(game.w, ExitSeams{dialogs, date, end, end, end}),
        commands(game, loop, dialogs) {
    commands.SetExitPath(&exitPath);
  }

  TapeCursor cursor;
  PlayingClock clock;
  PlayingKeys keys;
  PlayingSeeds seeds;
  SeededRandom random;
  PlayingDialogs dialogs;
  PlayingDate date;
  PlaybackEnd end;
  Game game;
  FrameLoop loop;
  ExitPath exitPath;
  GameCommands commands;
  // The index of the first recorded checkpoint not yet reached.
  size_t nextCheckpoint = 0;
  bool finished = false;
  // WhatDiffersAhead turns this off so that playback can run past a frame whose brief hash
  // differs.
  bool checkFrames = true;
  std::optional<Divergence> diverged;
};

TapePlayback::TapePlayback(const Tape& tape, SoundPlayer& sound, const Silhouette& silhouette)
    : tape_(tape), parts_(std::make_unique<Parts>(tape, sound, silhouette)) {}

void TapePlayback::SetPainter(BoardPainter* painter) {
  parts_->end.painter = painter;
}

BoardPainter* TapePlayback::Painter() const {
  return parts_->end.painter;
}

void TapePlayback::SetLeaderboard(LeaderboardView* board) {
  parts_->end.board = board;
}

TapePlayback::~TapePlayback() = default;

const World& TapePlayback::world() const {
  return parts_->game.w;
}

int32_t TapePlayback::FramesRun() const {
  return parts_->cursor.frame;
}

bool TapePlayback::Finished() const {
  return parts_->finished;
}

bool TapePlayback::GameEnded() const {
  return parts_->end.ended;
}

const std::optional<Divergence>& TapePlayback::Diverged() const {
  return parts_->diverged;
}

Checkpoint TapePlayback::State() const {
  // The checkpoint holds the frame last run, not the frame being checked against.
  return TakeCheckpoint(parts_->cursor.frame, parts_->game.w, parts_->loop.Counters());
}

PlaybackSnapshot TapePlayback::Snapshot() const {
  const Parts& p = *parts_;
  return {
      .world = p.game.w,
      .counters = p.loop.Counters(),
      .loopHeld = p.loop.Held(),
      .commandsHeld = p.commands.Held(),
      .exitEnded = p.exitPath.Ended(),
      .processEnded = p.end.ended,
      .random = p.random.Engine(),
      .frame = p.cursor.frame,
      .releaseTick = p.cursor.releaseTick,
      .gap = p.cursor.gap,
      .nextEvent = p.cursor.Next(),
      .clockOffset = p.clock.Offset(),
      .keys = p.keys.Down(),
      .nextCheckpoint = p.nextCheckpoint,
  };
}

// The stop flags are cleared as well, so a playback that finished or diverged can go on again from
// an earlier snapshot.
void TapePlayback::Restore(const PlaybackSnapshot& s) {
  Parts& p = *parts_;
  p.game.w = s.world;
  p.loop.Restore(s.counters, s.loopHeld);
  p.commands.RestoreHeld(s.commandsHeld);
  p.exitPath.RestoreEnded(s.exitEnded);
  p.end.ended = s.processEnded;
  p.random.RestoreEngine(s.random);
  p.cursor.frame = s.frame;
  p.cursor.releaseTick = s.releaseTick;
  p.cursor.gap = s.gap;
  p.cursor.RestoreNext(s.nextEvent);
  p.clock.RestoreOffset(s.clockOffset);
  p.keys.RestoreDown(s.keys);
  p.nextCheckpoint = s.nextCheckpoint;
  p.finished = false;
  p.checkFrames = true;
  p.diverged.reset();
}

void TapePlayback::Start() {
  Parts& p = *parts_;
  try {
    p.commands.StartGame();
  } catch (const PlaybackStop& d) {
    p.diverged = d.divergence;
  }
  // The tape's leaderboard replaces whatever start-up left, even after a divergence there, so the
  // new-record check reads the table the recording had.
  p.game.w.Scores = tape_.header.scores;
}

// This plays on past the first divergence, without the brief per-frame hashes, and reports the
// next difference found, such as a checkpoint or the end. It then puts the first divergence back,
// so the playback stays stopped. The world is left wherever that run stopped.
std::string TapePlayback::WhatDiffersAhead() {
  Parts& p = *parts_;
  if (!p.diverged) return {};
  const Divergence found = *p.diverged;
  p.diverged.reset();
  p.checkFrames = false;
  while (Step()) {
  }
  std::string what;
  // The end's own difference is found again at the end: nothing lies ahead of it.
  if (p.diverged && (p.diverged->frame != found.frame || p.diverged->what != found.what))
    what = "by frame " + std::to_string(p.diverged->frame) + ": " + p.diverged->what;
  p.diverged = found;
  p.finished = false;
  return what;
}

int32_t TapePlayback::NextGapMs() const {
  const TapeCursor& c = parts_->cursor;
  // Frame 0 is start-up, and nothing has been released yet.
  if (c.frame == 0) return 0;
  // The commands after this frame come first; then, maybe, a new gap for the next.
  for (size_t at = c.Next(); at < tape_.events.size(); ++at) {
    const TapeEvent& e = tape_.events[at];
    if (e.frame == c.frame) continue;
    // Suppose the cursor is at frame 5. Its remaining commands are passed over. If the first event
    // of another frame is frame 6's FrameGap with value 40, the answer is 40. Otherwise it is the
    // current gap.
    return e.frame == c.frame + 1 && e.kind == TapeKind::FrameGap ? e.value : c.gap;
  }
  return c.gap;
}

bool TapePlayback::Step() {
  Parts& p = *parts_;
  if (p.finished || p.diverged) return false;
  TapeCursor& c = p.cursor;
  try {
    // The commands taken after the frame just run, with whatever they asked.
    while (const TapeEvent* e = c.Peek()) {
      // Within a frame that has already run, only commands may follow. Any other answer there is
      // one the game never asked for.
      if (e->frame != c.frame) break;
      // The tape goes on after the game ended. That marks the file as damaged, whatever the rules.
      if (p.end.ended)
        throw PlaybackStop{
            {c.frame,
             std::string("the game ended here; the tape goes on with ") + InfoOf(e->kind).words,
             true}};
      if (e->kind != TapeKind::Command) throw Unasked(c.frame, e->kind);
      const auto command = static_cast<Command>(e->value);
      c.Skip();
      p.commands.Run(command);
    }
    // At the recorded end, the tape must hold no more events. The end state and the leaderboard
    // entry must both match, in that order.
    if (c.frame >= tape_.end.frame) {
      if (c.Peek()) throw PlaybackStop{{c.frame, "the tape goes on after its end"}};
      const Checkpoint now = State();
      if (!SameState(tape_.end, now))
        throw PlaybackStop{{c.frame, DescribeDifference(tape_.end, now)}};
      if (const std::string what = EntryDifference(tape_.record, RecordMade(tape_, p.game.w));
          !what.empty())
        throw PlaybackStop{{c.frame, what}};
      p.finished = true;
      return false;
    }
    if (p.end.ended)
      throw PlaybackStop{
          {c.frame,
           "the game ended here; the tape goes on to frame " + std::to_string(tape_.end.frame),
           true}};

    ++c.frame;
    // Frame 1 takes its absolute release tick. Each later frame adds the gap, which changes only
    // where a FrameGap event of that frame says so. The addition wraps like the clock's.
    if (c.frame == 1) {
      c.releaseTick = c.Take(TapeKind::FrameTick).value;
    } else {
      if (c.NextIs(TapeKind::FrameGap)) c.gap = c.Take(TapeKind::FrameGap).value;
      c.releaseTick =
          static_cast<int32_t>(static_cast<uint32_t>(c.releaseTick) + static_cast<uint32_t>(c.gap));
    }
    p.loop.RunFrame();
    const Checkpoint now = State();
    // Frame N's brief hash is kept at index N - 1. Frames past the end of the stored hashes go
    // unchecked.
    const auto brief = static_cast<size_t>(c.frame - 1);
    if (p.checkFrames && brief < tape_.frameHashes.size() &&
        BriefHash(now.hash) != tape_.frameHashes[brief])
      throw PlaybackStop{{c.frame, "its state is not the recorded one"}};
    // Any event left at this frame must be a command. Commands run at the start of the next Step.
    if (const TapeEvent* e = c.Peek(); e && e->frame == c.frame && e->kind != TapeKind::Command)
      throw Unasked(c.frame, e->kind);
    // Checkpoints are in frame order. One whose frame is below the current frame is passed over
    // unchecked; only an exact frame match is compared.
    while (p.nextCheckpoint < tape_.checkpoints.size() &&
           tape_.checkpoints[p.nextCheckpoint].frame <= c.frame) {
      const Checkpoint& recorded = tape_.checkpoints[p.nextCheckpoint++];
      if (recorded.frame != c.frame) continue;
      if (!SameState(recorded, now))
        throw PlaybackStop{{c.frame, DescribeDifference(recorded, now)}};
    }
    return true;
  } catch (const PlaybackStop& d) {
    p.diverged = d.divergence;
    return false;
  }
}

}  // namespace torvane
