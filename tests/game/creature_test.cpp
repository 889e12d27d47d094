// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"

namespace torvane {
namespace {

class Creature : public ::testing::Test, public testing::GameFixture {
 protected:
  // X of 0 is the only ship position that lets E start the creature.
  Creature() {
    w.ShipX = 0;
    // The random cue needs a draw above 0.98, so 0.5 keeps it silent.
    random.fallback = 0.5f;  // no random cue
  }
  // The creature's part of a frame: the trigger, then the step that ends MoveShots.
  void Frame() {
    game.CheckZindelKey();
    game.MoveShots();
  }
};

struct TriggerCase {
  const char* name;
  int16_t shipX;
  bool alreadyActive;
  bool pressed;
  bool starts;
};

class CreatureTrigger : public Creature, public ::testing::WithParamInterface<TriggerCase> {};

// E is read exactly once each time, even when the ship position or an active creature already
// rules out a start.
TEST_P(CreatureTrigger, StartsOnlyFromTheLeftEdgeAndOnlyWhenAbsentButAsksForEEveryTime) {
  const TriggerCase c = GetParam();
  w.ShipX = c.shipX;
  w.ZindelActive = c.alreadyActive;
  // The value 250 sets a creature on the board apart from both an absent one at 0 and a fresh
  // start at 401.
  w.ZindelX = c.alreadyActive ? 250 : 0;
  keys.Hold(Key::E, c.pressed);
  game.CheckZindelKey();
  EXPECT_EQ(keys.queries[Key::E], 1);
  if (c.starts) {
    EXPECT_TRUE(w.ZindelActive);
    EXPECT_EQ(w.ZindelX, 401);
    EXPECT_EQ(w.ZindelFrame, 0);
    EXPECT_EQ(sound.cues, (std::vector<std::string>{"zindel2"}));
    EXPECT_EQ(random.drawn, 1);
  } else {
    EXPECT_EQ(w.ZindelActive, c.alreadyActive);
    EXPECT_EQ(w.ZindelX, c.alreadyActive ? 250 : 0);
    EXPECT_TRUE(sound.cues.empty());
    EXPECT_EQ(random.drawn, 0);
  }
  EXPECT_EQ(random.reseeds, 0);
}

// OnePixelOut shows that the trigger needs X to be exactly 0.
INSTANTIATE_TEST_SUITE_P(Cases, CreatureTrigger,
                         ::testing::Values(TriggerCase{"AtTheLeftEdge", 0, false, true, true},
                                           TriggerCase{"OnePixelOut", 1, false, true, false},
                                           TriggerCase{"FarOut", 200, false, true, false},
                                           TriggerCase{"AlreadyThere", 0, true, true, false},
                                           TriggerCase{"KeyUp", 0, false, false, false}),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) {
                           return info.param.name;
                         });

TEST_F(Creature, DepthIsTheIntegerPartOf150rPlus130) {
  // 150 × 0.5 + 130 = 205; 150 × 0.99999994 + 130 falls just short of 280, so the integer part is
  // 279.
  const std::pair<float, int16_t> rows[] = {{0.0f, 130}, {0.5f, 205}, {0.99999994f, 279}};
  for (const auto& [r, depth] : rows) {
    // Marking the creature absent lets each row start it again.
    w.ZindelActive = false;
    random.draws = {r};
    keys.Tap(Key::E);
    game.CheckZindelKey();
    EXPECT_EQ(w.ZindelY, depth) << r;
  }
}

// It starts at 401, and the step in the same frame takes it to 400; it is then seen at each X down
// to −23, so 400 − (−23) + 1 = 424 frames.
TEST_F(Creature, CrossesInFourHundredTwentyFourFramesFrom400ToMinus23) {
  keys.Tap(Key::E);
  std::vector<int16_t> xs;
  std::vector<int16_t> pictures;
  for (int frame = 1; frame <= 600 && (frame == 1 || w.ZindelActive); ++frame) {
    Frame();
    if (w.ZindelActive) {
      xs.push_back(w.ZindelX);
      pictures.push_back(w.ZindelFrame);
    }
  }
  ASSERT_EQ(xs.size(), 424u);
  EXPECT_EQ(xs.front(), 400);
  EXPECT_EQ(xs.back(), -23);
  // Counting from 0 at the start, the picture number steps down through 2, 1, 0 with wraparound.
  EXPECT_EQ(std::vector<int16_t>(pictures.begin(), pictures.begin() + 6),
            (std::vector<int16_t>{2, 1, 0, 2, 1, 0}));
  EXPECT_FALSE(w.ZindelActive);
  // Leaving clears X and Y but leaves the picture number at its last value.
  EXPECT_EQ(w.ZindelX, 0);
  EXPECT_EQ(w.ZindelY, 0);
  EXPECT_EQ(w.ZindelFrame, 2);
  EXPECT_EQ(sound.cues, (std::vector<std::string>{"zindel2", "zindel"}));
  EXPECT_EQ(random.drawn, 1 + 425);  // the depth, then one draw in every step, the last too
  EXPECT_EQ(random.reseeds, 0);
}

TEST_F(Creature, TheRandomCueNeedsADrawAbove098AndIsAlsoDrawnInTheLeavingStep) {
  w.ZindelActive = true;
  w.ZindelX = 100;
  // A draw of exactly 0.98 stays silent and the next float above it plays the cue, so the test is
  // strictly greater than.
  random.draws = {0.98f, 0.9800001f};
  game.ZindelStep();
  EXPECT_TRUE(sound.cues.empty());
  game.ZindelStep();
  EXPECT_EQ(sound.cues, (std::vector<std::string>{"zindel2"}));

  sound.cues.clear();
  w.ZindelX = -23;
  random.draws = {0.99f};
  game.ZindelStep();
  // In the leaving step, "zindel" plays first, and then the random cue drawn in that same step.
  EXPECT_EQ(sound.cues, (std::vector<std::string>{"zindel", "zindel2"}));
}

TEST_F(Creature, HeldEStartsItAgainInTheFrameAfterItLeaves) {
  keys.Hold(Key::E);
  random.draws = {0.0f};
  Frame();
  EXPECT_EQ(w.ZindelY, 130);
  random.fallback = 0.5f;
  int frames = 1;
  while (w.ZindelActive) {
    Frame();
    ++frames;
  }
  // The loop counts the starting frame as well, so 424 frames on the board plus the leaving frame
  // make 425.
  EXPECT_EQ(frames, 425);  // 424 on the board and the one in which it leaves
  random.draws = {0.5f};
  Frame();
  EXPECT_TRUE(w.ZindelActive);
  // In that next frame the held key starts it again at 401, and the step in the same frame moves
  // it to 400.
  EXPECT_EQ(w.ZindelX, 400);
  EXPECT_EQ(w.ZindelY, 205);
  // One read of E per frame: the 425 frames above plus this one.
  EXPECT_EQ(keys.queries[Key::E], 426);
}

}  // namespace
}  // namespace torvane
