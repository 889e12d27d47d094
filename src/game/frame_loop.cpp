// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/frame_loop.h"

namespace torvane {

void FrameLoop::MainLoop() {
  int32_t lastTick = clock_.TickCount();
  counters_ = {};
  while (!stopped_) {
    pump_.ProcessPending();
    // Waits block on the window system instead of spinning: a paused game sleeps until
    // some handler runs, a running one until the next event or the frame's deadline.
    if (game_.w.Paused && observer_) observer_->Held();
    while ((game_.w.Paused || held_) && !stopped_) pump_.WaitForEvents(-1);
    if (stopped_) return;
    int32_t nowTick = clock_.TickCount();
    for (int32_t gap = Elapsed(nowTick, lastTick); gap <= kMinFrameGapMs || gap < 0;
         gap = Elapsed(nowTick, lastTick)) {
      // A negative gap means the counter stepped backwards; wait a full frame from now.
      if (gap < 0) lastTick = nowTick;
      pump_.WaitForEvents(kMinFrameGapMs + 1 - (gap < 0 ? 0 : gap));
      // A menu opened meanwhile holds this frame until it closes.
      while (held_ && !stopped_) pump_.WaitForEvents(-1);
      if (stopped_) return;
      nowTick = clock_.TickCount();
    }
    lastTick = nowTick;
    if (observer_) observer_->FrameReleased();
    if (tape_) tape_->FrameStarting(nowTick);
    RunFrame();
    if (tape_) tape_->FrameEnded();
  }
}

void FrameLoop::RunFrame() {
  Game& g = game_;
  g.DoKeys();
  if (counters_.ammoTick == kAmmoTickLast) {
    g.RefillAmmo();
    counters_.ammoTick = 0;
  } else {
    ++counters_.ammoTick;
  }
  if (counters_.spawnTick == kSpawnTickLast) {
    g.SpawnSub();
    g.SpawnPlane();
    counters_.spawnTick = 0;
  } else {
    ++counters_.spawnTick;
  }
  g.CheckZindelKey();
  g.MoveShots();
  g.MoveSubs();
  g.MovePlanes();
  g.AnimateExplosions();
  g.DropBombs();
  painter_.PaintFrame();
}

}  // namespace torvane
