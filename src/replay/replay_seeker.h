// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <cstdint>
#include <vector>

#include "game/seams.h"
#include "render/board_renderer.h"
#include "replay/sound_gate.h"
#include "tape/tape.h"
#include "tape/tape_playback.h"

namespace torvane {

// Takes a playback to any frame of its tape, forwards or backwards, landing on the board
// that playing up to that frame leaves. The tape is played through once, headless, when
// the seeker is made, keeping the playback's state every kSnapshotFrames frames; a seek
// puts back the nearest state at or before the frame, repaints its board whole and plays
// on from there with the renderer drawing and the sound shut.
class ReplaySeeker {
 public:
  static constexpr int32_t kSnapshotFrames = 64;

  // `playback` plays `tape`, has started and draws with `renderer`; `sound` is what it
  // sounds through. All must outlive the seeker.
  ReplaySeeker(const Tape& tape, const QFont& font, TapePlayback& playback, BoardRenderer& renderer,
               SoundGate& sound);

  // The last frame a seek reaches: the tape's last, or the last before it went another way.
  int32_t LastFrame() const { return lastFrame_; }
  // Shows `frame`, held to [1, LastFrame()]; the painter's own drawing is skipped, so
  // whatever shows the board must show it whole afterwards.
  void Seek(int32_t frame);

 private:
  // Draws on the renderer only, for the frames passed over.
  class QuietPainter : public BoardPainter {
   public:
    QuietPainter(BoardRenderer& renderer, const World& world)
        : renderer_(renderer), world_(world) {}
    void PaintFrame() override { renderer_.PaintBoard(world_); }

   private:
    BoardRenderer& renderer_;
    const World& world_;
  };

  TapePlayback& playback_;
  BoardRenderer& renderer_;
  SoundGate& sound_;
  QuietPainter quiet_;
  // The state after frame i * kSnapshotFrames at i; frame 0 is the start-up.
  std::vector<PlaybackSnapshot> snapshots_;
  int32_t lastFrame_ = 0;
};

}  // namespace torvane
