// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "game/game.h"
#include "game/loop_counters.h"

namespace torvane {

// Told of every frame the loop runs: where a recording marks its frames.
class FrameTape {
 public:
  virtual ~FrameTape() = default;
  // The frame released at `releaseTick` is about to run.
  virtual void FrameStarting(int32_t releaseTick) = 0;
  // It has run, drawing included.
  virtual void FrameEnded() = 0;
};

// The paced loop that drives the game: one pass per frame, frames at least kFramePeriodMs
// apart, window events delivered only while it waits, standing still while paused or held.
class FrameLoop {
 public:
  static constexpr int32_t kMinFrameGapMs = 28;  // a frame needs strictly more than this
  // The pace of a game whose frames come as soon as they may.
  static constexpr int32_t kFramePeriodMs = kMinFrameGapMs + 1;
  // The counters' last values: ammunition comes on every 41st frame, new submarines and
  // aircraft may come on every 16th.
  static constexpr int16_t kAmmoTickLast = 40;
  static constexpr int16_t kSpawnTickLast = 15;

  FrameLoop(Game& game, Clock& clock, EventPump& pump, BoardPainter& painter)
      : game_(game), clock_(clock), pump_(pump), painter_(painter) {}

  // Runs until Stop() is called from a handler; never starts a frame after that.
  void MainLoop();
  void Stop() { stopped_ = true; }
  // While held (a menu is open) no frame runs, as under a modal box; Paused is untouched.
  void Hold(bool held) {
    held_ = held;
    if (held && observer_) observer_->Held();
  }

  // The steps of one frame, from the key poll to the drawing.
  void RunFrame();

  void SetObserver(FrameObserver* observer) { observer_ = observer; }
  void SetTape(FrameTape* tape) { tape_ = tape; }

  LoopCounters Counters() const { return counters_; }
  bool Held() const { return held_; }
  // The counters and the hold as they were after an earlier frame: where a replay's seek
  // starts from.
  void Restore(LoopCounters counters, bool held) {
    counters_ = counters;
    held_ = held;
  }

 private:
  Game& game_;
  Clock& clock_;
  EventPump& pump_;
  BoardPainter& painter_;
  LoopCounters counters_;
  bool stopped_ = false;
  bool held_ = false;
  FrameObserver* observer_ = nullptr;
  FrameTape* tape_ = nullptr;
};

}  // namespace torvane
