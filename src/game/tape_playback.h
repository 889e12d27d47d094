#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/seams.h"
#include "game/tape.h"
#include "game/world.h"

namespace torvane {

// Where a replay first went another way than its recording: the frame and what differs.
struct Divergence {
  int32_t frame = 0;
  std::string what;
  // The tape goes on after the game ended, which no recording does: the file is damaged,
  // whatever the rules.
  bool damaged = false;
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
  // made from world() after the playback, and both are optional. Set before Start().
  void SetPainter(BoardPainter* painter);
  void SetLeaderboard(LeaderboardView* board);

  // The start-up, as the window's first moment runs it. Call once, before Step().
  void Start();
  // The commands taken before the next frame, then that frame. False once the game has
  // ended (the tape's end was reached and matched) or diverged.
  bool Step();

  const World& world() const;
  int32_t FramesRun() const;
  // How many ms after the previous frame the next one was released, as recorded: a pause,
  // a box or a menu in between makes it long.
  int32_t NextGapMs() const;
  // The tape's end reached, every checkpoint matched.
  bool Finished() const;
  const std::optional<Divergence>& Diverged() const;
  // After a divergence: plays on, unchecked and for a report only, to the next checkpoint
  // that differs, and says what differs there ("by frame 128: ship position 200
  // recorded, 188 replayed"); empty when nothing more is found. What it plays is not the
  // recorded game: a window stops showing at the divergence.
  std::string WhatDiffersAhead();
  // The state now, as a checkpoint would hold it.
  Checkpoint State() const;

 private:
  struct Parts;
  const Tape& tape_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace torvane
