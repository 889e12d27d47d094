// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frame_loop.h"
#include "support/fakes.h"

namespace torvane {
namespace {

using testing::GameFixture;

// Each wait advances the fake clock by a millisecond; every frame records its tick.
struct LoopFixture : GameFixture {
  testing::FakePump pump{clock};
  testing::FakePainter painter;
  FrameLoop loop{game, clock, pump, painter};
  std::vector<int32_t> frameTicks;
  std::function<void()> afterFrame;
  LoopFixture() {
    pump.advancePerWait = 1;
    painter.onFrame = [this] {
      frameTicks.push_back(clock.now);
      if (afterFrame) afterFrame();
    };
    random.fallback = 0.99f;  // every spawn attempt draws; 0.99 creates nothing
  }
  void RunFrames(size_t n) {
    afterFrame = [this, n] {
      if (frameTicks.size() >= n) loop.Stop();
    };
    loop.MainLoop();
  }
};

TEST(FrameLoop, ReleasesAFrameOnlyAfterMoreThan28Ms) {
  LoopFixture f;
  f.clock.now = 1000;
  f.RunFrames(3);
  ASSERT_EQ(f.frameTicks.size(), 3u);
  EXPECT_EQ(f.frameTicks[0], 1029);  // 28 ms keeps waiting, 29 releases
  EXPECT_EQ(f.frameTicks[1], 1058);
  EXPECT_EQ(f.frameTicks[2], 1087);
}

TEST(FrameLoop, NoCatchUpAfterALongStall) {
  LoopFixture f;
  f.clock.now = 0;
  int frames = 0;
  f.afterFrame = [&] {
    if (++frames == 1) f.clock.now += 500;  // a slow frame or a blocking box
    if (frames == 3) f.loop.Stop();
  };
  f.loop.MainLoop();
  ASSERT_EQ(f.frameTicks.size(), 3u);
  EXPECT_EQ(f.frameTicks[1], 529);  // exactly one frame runs at once...
  EXPECT_EQ(f.frameTicks[2], 558);  // ...and the next is measured from it
}

TEST(FrameLoop, KeepsPacingAcrossAWrapOfTheTickCounter) {
  LoopFixture f;
  f.clock.now = INT32_MAX - 40;
  f.RunFrames(4);
  ASSERT_EQ(f.frameTicks.size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(Elapsed(f.frameTicks[i], f.frameTicks[i - 1]), 29);
}

TEST(FrameLoop, RefillAndSpawnRunInTheirFrames) {
  GameFixture g;
  testing::FakePump pump{g.clock};
  testing::FakePainter painter;
  FrameLoop loop{g.game, g.clock, pump, painter};
  g.w.Ammo = 0;
  // A draw of 0.99 creates neither a submarine nor an aircraft, so each spawn step leaves
  // just its two reseeds in the log, and nothing else in these frames draws at all.
  g.random.fallback = 0.99f;
  std::vector<int> refills;
  std::vector<int> spawns;
  for (int frame = 1; frame <= 82; ++frame) {
    const int16_t ammo = g.w.Ammo;
    const int reseeds = g.random.reseeds;
    loop.RunFrame();
    if (g.w.Ammo != ammo) refills.push_back(frame);
    if (g.random.reseeds != reseeds) {
      spawns.push_back(frame);
      EXPECT_EQ(g.random.reseeds - reseeds, 2) << frame;  // SpawnSub, then SpawnPlane
    }
  }
  EXPECT_EQ(refills, (std::vector<int>{41, 82}));
  EXPECT_EQ(spawns, (std::vector<int>{16, 32, 48, 64, 80}));
  EXPECT_EQ(g.random.log.size(), 5u * 4u);
  EXPECT_EQ(g.w.Ammo, 2);
  EXPECT_EQ(loop.Counters().ammoTick, 0);
  EXPECT_EQ(loop.Counters().spawnTick, 82 % 16);
}

TEST(FrameLoop, PauseNeitherAdvancesNorResetsTheCounters) {
  LoopFixture f;
  int pausedWaits = 0;
  int32_t resumedAt = 0;
  f.afterFrame = [&] {
    if (f.frameTicks.size() == 20) f.w.Paused = true;
    if (f.frameTicks.size() == 25) f.loop.Stop();
  };
  f.pump.onDeliver = [&] {
    if (f.w.Paused && ++pausedWaits == 1000) {
      f.w.Paused = false;
      resumedAt = f.clock.now;
    }
  };
  f.loop.MainLoop();
  EXPECT_EQ(f.frameTicks.size(), 25u);
  EXPECT_EQ(f.loop.Counters().ammoTick, 25);
  EXPECT_EQ(f.loop.Counters().spawnTick, 25 % 16);
  EXPECT_GT(f.pump.infiniteWaits, 0);  // paused: it sleeps on the window system
  // the first frame after the pause runs at once: more than 28 ms have passed
  EXPECT_EQ(f.frameTicks[20], resumedAt);
}

TEST(FrameLoop, AnOpenMenuHoldsTheFrameAtOnceAndLeavesThePauseAlone) {
  LoopFixture f;
  f.clock.now = 0;
  bool held = false, frameWhileHeld = false, pausedWhileHeld = false;
  int heldWaits = 0;
  int32_t releasedAt = 0;
  f.afterFrame = [&] {
    frameWhileHeld = frameWhileHeld || held;
    if (f.frameTicks.size() == 6) f.loop.Stop();
  };
  f.pump.onDeliver = [&] {
    // the menu opens 10 ms into the wait for frame 4, and closes 500 waits later
    if (!held && releasedAt == 0 && f.frameTicks.size() == 3 &&
        f.clock.now == f.frameTicks[2] + 10) {
      held = true;
      f.loop.Hold(true);
    } else if (held) {
      pausedWhileHeld = pausedWhileHeld || f.w.Paused;
      if (++heldWaits == 500) {
        held = false;
        f.loop.Hold(false);
        releasedAt = f.clock.now;
      }
    }
  };
  f.loop.MainLoop();
  ASSERT_EQ(f.frameTicks.size(), 6u);
  EXPECT_FALSE(frameWhileHeld);
  EXPECT_FALSE(pausedWhileHeld);
  EXPECT_FALSE(f.w.Paused);
  EXPECT_GT(f.pump.infiniteWaits, 0);      // held: it sleeps on the window system
  EXPECT_EQ(f.frameTicks[3], releasedAt);  // the held frame runs as the menu closes
  EXPECT_EQ(f.frameTicks[4], releasedAt + 29);
  EXPECT_EQ(f.loop.Counters().ammoTick, 6);
}

TEST(FrameLoop, TellsItsObserverOfEachFrameOfAPauseAndOfAMenu) {
  struct Recorder : FrameObserver {
    std::string events;
    void FrameReleased() override { events += 'F'; }
    void Held() override { events += 'H'; }
  } recorder;
  LoopFixture f;
  f.loop.SetObserver(&recorder);
  int pausedWaits = 0, heldWaits = 0;
  f.afterFrame = [&] {
    if (f.frameTicks.size() == 2) f.w.Paused = true;
    if (f.frameTicks.size() == 4) f.loop.Hold(true);
    if (f.frameTicks.size() == 6) f.loop.Stop();
  };
  f.pump.onDeliver = [&] {
    if (f.w.Paused && ++pausedWaits == 100) f.w.Paused = false;
    if (f.frameTicks.size() == 4 && ++heldWaits == 100) f.loop.Hold(false);
  };
  f.loop.MainLoop();
  EXPECT_EQ(recorder.events, "FFHFFHFF");
}

TEST(FrameLoop, StopInAHandlerEndsBeforeAnotherFrame) {
  LoopFixture f;
  f.pump.onDeliver = [&] {
    if (f.clock.now >= 40) f.loop.Stop();
  };
  f.loop.MainLoop();
  EXPECT_EQ(f.frameTicks.size(), 1u);
}

}  // namespace
}  // namespace torvane
