// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/seams.h"
#include "render/board_renderer.h"
#include "replay/headless_replay.h"
#include "replay/sound_gate.h"
#include "tape/tape.h"
#include "tape/tape_playback.h"

namespace torvane {

// Takes a playback to any frame of its tape, forwards or backwards, landing on the board
// that playing up to that frame leaves. Its index is the playback's state every
// kSnapshotFrames frames, read by playing the tape through headless: a step at a time
// while the window is idle, so that a replay opens at once, and as far as a seek needs
// where that has not got there yet. A seek puts back the nearest state at or before the
// frame, repaints its board whole and plays on from there with the renderer drawing and
// the sound shut.
class ReplaySeeker {
 public:
  static constexpr int32_t kSnapshotFrames = 64;
  // Frames read into the index per step: about a millisecond's work.
  static constexpr int32_t kFramesPerStep = 64;

  // `playback` plays `tape`, has started and draws with `renderer`; `sound` is what it
  // sounds through. All must outlive the seeker.
  ReplaySeeker(const Tape& tape, const QFont& font, TapePlayback& playback, BoardRenderer& renderer,
               SoundGate& sound);

  // Reads the index a step at a time whenever the event loop is idle, until it is whole;
  // once is enough.
  void IndexWhenIdle();
  // Reads up to `frames` more frames into the index; false once it is whole.
  bool IndexMore(int32_t frames);
  bool Indexed() const { return indexed_; }

  // The last frame a seek reaches: the tape's last, or the last before it went another
  // way once the index has got there.
  int32_t LastFrame() const;
  // Shows `frame`, held to [1, LastFrame()], reading the index up to it first; the
  // painter's own drawing is skipped, so whatever shows the board must show it whole
  // afterwards.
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

  const Tape& tape_;
  QFont font_;
  TapePlayback& playback_;
  BoardRenderer& renderer_;
  SoundGate& sound_;
  QuietPainter quiet_;
  // The playback that reads the index, until it is whole.
  SoundGate silence_;
  std::unique_ptr<HeadlessReplay> reading_;
  QTimer idle_;
  // The state after frame i * kSnapshotFrames at i; frame 0 is the start-up.
  std::vector<PlaybackSnapshot> snapshots_;
  int32_t framesRead_ = 0;
  bool indexed_ = false;
};

}  // namespace torvane
