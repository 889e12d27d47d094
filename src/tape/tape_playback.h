// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "game/loop_counters.h"
#include "game/seams.h"
#include "game/world.h"
#include "tape/tape.h"

namespace torvane {

// A playback's state after a frame: everything the rest of the replay depends on but the
// renderer's silhouettes, which a whole repaint of `world` brings back. Plain values, so
// that one playback's state can be put into another playing the same tape.
struct PlaybackSnapshot {
  World world;
  LoopCounters counters;
  bool loopHeld = false;
  bool commandsHeld = false;
  bool exitEnded = false;
  bool processEnded = false;
  std::mt19937 random;
  int32_t frame = 0;
  int32_t releaseTick = 0;
  int32_t gap = 0;
  size_t nextEvent = 0;
  int32_t clockOffset = 0;
  std::array<bool, kGameKeys> keys{};
  size_t nextCheckpoint = 0;
};

// A game played again from its tape. The rules meet seams that hand the tape back and
// cannot tell them from the player's; the window's commands come from the tape too. It
// advances by recorded frames only, never by time: a window paces Step() as it likes
// (NextGapMs() says how far apart the recorded frames were), --verify runs it flat out.
//
// The rules asking for something the tape does not hold next, or a checkpoint's state
// differing from the recorded one, stops it with a Divergence: a replay is never played
// on wrong.
class TapePlayback {
 public:
  // What the replay sounds through and the hit tests read (the renderer's silhouettes);
  // the tape's answers replace the rest. `tape` must outlive the playback.
  TapePlayback(const Tape& tape, SoundPlayer& sound, const Silhouette& silhouette);
  ~TapePlayback();
  TapePlayback(const TapePlayback&) = delete;
  TapePlayback& operator=(const TapePlayback&) = delete;

  // What draws each frame, and the leaderboard window a new record shows; both may be
  // made from world() after the playback, and both are optional. The painter may change
  // between frames.
  void SetPainter(BoardPainter* painter);
  BoardPainter* Painter() const;
  void SetLeaderboard(LeaderboardView* board);

  // The start-up, as the window's first moment runs it. Call once, before Step().
  void Start();
  // The commands taken before the next frame, then that frame. False once the game has
  // ended (the tape's end was reached and matched) or diverged.
  bool Step();

  const World& world() const;
  int32_t FramesRun() const;
  // Frames on the tape.
  int32_t FrameCount() const { return tape_.end.frame; }
  // How many ms after the previous frame the next one was released, as recorded: a pause,
  // a box or a menu in between makes it long.
  int32_t NextGapMs() const;
  // The tape's end reached, every checkpoint matched.
  bool Finished() const;
  // The game has ended the program, as the way out ends it: a recording's end comes then.
  bool GameEnded() const;
  const std::optional<Divergence>& Diverged() const;
  // After a divergence: plays on, unchecked and for a report only, to the next checkpoint
  // that differs, and says what differs there ("by frame 128: ship position 200
  // recorded, 188 replayed"); empty when nothing more is found. What it plays is not the
  // recorded game: a window stops showing at the divergence.
  std::string WhatDiffersAhead();
  // The state now, as a checkpoint would hold it.
  Checkpoint State() const;

  // The state after the frame just run, and that state put back: the playback goes on
  // from there as it went on the first time. Restoring clears an end or a divergence.
  PlaybackSnapshot Snapshot() const;
  void Restore(const PlaybackSnapshot& snapshot);

 private:
  struct Parts;
  const Tape& tape_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace torvane
