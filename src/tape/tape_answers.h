// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/seams.h"
#include "tape/tape.h"

namespace torvane {

// The seams of a game played again: each answers the rules from the tape, in the order the
// recording was made, and stops the playback where the tape holds something else.

// Thrown by a seam the tape cannot answer; caught by TapePlayback::Step(), which ends the
// replay.
struct PlaybackStop {
  Divergence divergence;
};

// The tape holds an answer of `kind` at `frame` that the game never asked for.
PlaybackStop Unasked(int32_t frame, TapeKind kind);

// The tape read from its start, event by event, frame by frame.
class TapeCursor {
 public:
  explicit TapeCursor(const Tape& tape) : tape_(tape) {}

  int32_t frame = 0;
  int32_t releaseTick = 0;
  int32_t gap = 0;

  const TapeEvent* Peek() const {
    return next_ < tape_.events.size() ? &tape_.events[next_] : nullptr;
  }
  bool NextIs(TapeKind kind) const {
    const TapeEvent* e = Peek();
    return e && e->frame == frame && e->kind == kind;
  }
  // The next event, which must be of `kind` and of this frame.
  const TapeEvent& Take(TapeKind kind);
  void Skip() { ++next_; }
  size_t Next() const { return next_; }
  void RestoreNext(size_t next) { next_ = next; }
  const QString& Text(const TapeEvent& e) const { return tape_.texts[static_cast<size_t>(e.text)]; }

 private:
  const Tape& tape_;
  size_t next_ = 0;
};

class PlayingClock : public Clock {
 public:
  explicit PlayingClock(TapeCursor& c) : c_(c) {}
  int32_t TickCount() override;
  int32_t Offset() const { return offset_; }
  void RestoreOffset(int32_t offset) { offset_ = offset; }

 private:
  TapeCursor& c_;
  int32_t offset_ = 0;
};

class PlayingKeys : public KeyPoller {
 public:
  explicit PlayingKeys(TapeCursor& c) : c_(c) {}
  bool Pressed(Key key) override;
  const std::array<bool, kGameKeys>& Down() const { return down_; }
  void RestoreDown(const std::array<bool, kGameKeys>& down) { down_ = down; }

 private:
  TapeCursor& c_;
  std::array<bool, kGameKeys> down_{};
};

class PlayingSeeds : public SeedSource {
 public:
  explicit PlayingSeeds(TapeCursor& c) : c_(c) {}
  uint32_t NextSeed() override { return static_cast<uint32_t>(c_.Take(TapeKind::Seed).value); }

 private:
  TapeCursor& c_;
};

// The boxes stay closed: their recorded answers are given.
class PlayingDialogs : public Dialogs {
 public:
  explicit PlayingDialogs(TapeCursor& c) : c_(c) {}
  void Information(const QString&, const QString&) override { c_.Take(TapeKind::Information); }
  bool AskYesNo(const QString&, const QString&) override {
    return c_.Take(TapeKind::YesNo).value != 0;
  }
  std::optional<QString> AskText(const QString&, const QString&) override;

 private:
  TapeCursor& c_;
};

class PlayingDate : public DateSource {
 public:
  explicit PlayingDate(TapeCursor& c) : c_(c) {}
  QString Today() override { return c_.Text(c_.Take(TapeKind::Date)); }

 private:
  TapeCursor& c_;
};

// A replay keeps no leaderboard and ends no process: it only notes the end. What shows the
// frames and the leaderboard is handed on where there is one.
class PlaybackEnd : public ScoreStore,
                    public ProcessExit,
                    public EventPump,
                    public BoardPainter,
                    public LeaderboardView {
 public:
  bool ended = false;
  void SaveScores(const ScoreTable&) override {}
  void EndProcess() override { ended = true; }
  void ProcessPending() override {}
  void WaitForEvents(int) override {}
  void PaintFrame() override {
    if (painter) painter->PaintFrame();
  }
  void ShowLeaderboard() override {
    if (board) board->ShowLeaderboard();
  }
  void HideLeaderboard() override {
    if (board) board->HideLeaderboard();
  }
  BoardPainter* painter = nullptr;
  LeaderboardView* board = nullptr;
};

}  // namespace torvane
