// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"

namespace torvane {
namespace {

struct Explosions : ::testing::Test, testing::GameFixture {};

TEST_F(Explosions, ThePictureIsCentredOnTheChargeAndMayStartOffTheBoard) {
  // The picture's corner is the charge point minus (30, 25), with no clamping: (10, 5) gives (−20,
  // −20).
  const int rows[][4] = {{100, 200, 70, 175}, {10, 5, -20, -20}, {0, 0, -30, -25}};
  for (const auto& row : rows) {
    w.Explosions = {};
    game.SpawnExplosion(row[0], row[1]);
    const ExplosionRec& e = w.Explosions[1];
    EXPECT_TRUE(e.Active);
    EXPECT_EQ(e.X, row[2]);
    EXPECT_EQ(e.Y, row[3]);
    EXPECT_EQ(e.Frame, 0);
  }
}

// Each call moves the frame on by one; the twelfth call frees the slot and zeroes all its fields.
TEST_F(Explosions, IsDrawnInExactlyElevenFramesThenFreed) {
  game.SpawnExplosion(100, 200);
  std::vector<int16_t> drawnFrames;
  for (int frame = 1; frame <= 20; ++frame) {
    game.AnimateExplosions();  // runs before each render
    if (w.Explosions[1].Active) drawnFrames.push_back(w.Explosions[1].Frame);
  }
  EXPECT_EQ(drawnFrames, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  const ExplosionRec& e = w.Explosions[1];
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.Y, 0);
  EXPECT_EQ(e.Frame, 0);
}

TEST_F(Explosions, EachStartPlaysItsCueBeforeTouchingTheTable) {
  std::vector<bool> slotTwoBusyAtCue;
  // Records whether slot 2 is already taken at the moment each cue plays.
  sound.onPlay = [&] { slotTwoBusyAtCue.push_back(w.Explosions[2].Active); };
  game.SpawnExplosion(100, 200);
  game.SpawnExplosion(150, 220);
  EXPECT_EQ(sound.cues, (std::vector<std::string>{"explo", "explo"}));
  // On the second spawn, slot 2 is still free while its cue plays, so the cue comes before the
  // slot is written.
  EXPECT_EQ(slotTwoBusyAtCue, (std::vector<bool>{false, false}));
  // (150, 220) minus (30, 25) gives (120, 195).
  EXPECT_EQ(w.Explosions[2].X, 120);
  EXPECT_EQ(w.Explosions[2].Y, 195);
}

// With every slot busy, slot 10 is overwritten and restarted at frame 0, and slots 1 to 9 keep
// their state.
TEST_F(Explosions, WithAllTenRunningSlotTenStartsOverAtTheNewPlace) {
  for (int slot = 1; slot <= 10; ++slot)
    w.Explosions[slot] = ExplosionRec{static_cast<int16_t>(slot), 50, true, 7};
  game.SpawnExplosion(300, 300);
  for (int slot = 1; slot <= 9; ++slot) {
    EXPECT_EQ(w.Explosions[slot].X, slot);
    EXPECT_EQ(w.Explosions[slot].Frame, 7);
  }
  EXPECT_EQ(w.Explosions[10].X, 270);
  EXPECT_EQ(w.Explosions[10].Y, 275);
  EXPECT_EQ(w.Explosions[10].Frame, 0);
  EXPECT_EQ(sound.cues.size(), 1u);
}

// The lowest free slot is taken first, so slot 10 keeps its frame of 3.
TEST_F(Explosions, AFreedLowSlotIsTakenFirst) {
  for (int slot = 1; slot <= 10; ++slot) w.Explosions[slot] = ExplosionRec{0, 0, true, 3};
  w.Explosions[4] = ExplosionRec{};
  game.SpawnExplosion(300, 300);
  EXPECT_EQ(w.Explosions[4].X, 270);
  EXPECT_EQ(w.Explosions[10].Frame, 3);
}

}  // namespace
}  // namespace torvane
