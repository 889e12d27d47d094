// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace torvane {
namespace {

// A charge in slot 1 at (100, 200): probes P1 (100, 200), P2 (106, 200), P3 (106, 206),
// P4 (100, 206).
class ChargeHits : public ::testing::Test, public testing::GameFixture {
 protected:
  // Puts one active charge in slot 1 at (100, 200) and counts it, so each test can see MineCount
  // fall from 1 to 0 when the charge is spent.
  ChargeHits() {
    w.Mines[1] = MineRec{100, 200, true};
    w.MineCount = 1;
  }
  void Cruising(int slot, int16_t x, int16_t y, int16_t points) {
    // Fields run X, Y, Active, Points, direction, Speed, SinkStep, so this is a live submarine
    // worth `points`, moving at speed 2 and not yet sinking.
    w.Subs[slot] = SubRec{x, y, true, points, 1, 2, 0};
    // Each call adds one to the live count, so after the four calls in ProbeOrder it reads 4, and
    // a single sinking leaves 3.
    ++w.SubCount;
  }
};

struct ProbeCase {
  const char* name;
  const char* painted;  // the probes, "1" to "4", that lie on a silhouette
  int32_t score;        // tells which probe's submarine was credited
};

class ProbeOrder : public ChargeHits, public ::testing::WithParamInterface<ProbeCase> {};

// The scores 1, 20, 300 and 4000 share no digits, so the total shows exactly which submarines were
// credited: "All" scoring 1 means only P1 was matched.
TEST_P(ProbeOrder, OnlyTheFirstTouchingProbeIsMatchedAgainstTheBoxes) {
  const ProbeCase c = GetParam();
  // Four submarines, each with a box that holds exactly one probe point.
  Cruising(1, 64, 190, 1);     // P1
  Cruising(2, 106, 190, 20);   // P2
  Cruising(3, 106, 206, 300);  // P3
  Cruising(4, 64, 206, 4000);  // P4
  // Kept in probe order, so the digit '1' to '4' minus '1' indexes P1 to P4.
  const int points[][2] = {{100, 200}, {106, 200}, {106, 206}, {100, 206}};
  for (const char* p = c.painted; *p != '\0'; ++p) {
    const int probe = *p - '1';
    // Colour 0 is black; any colour except white marks a probe as touching.
    silhouette.Set(points[probe][0], points[probe][1], 0);
  }
  game.MineHitTest(1);
  EXPECT_EQ(w.Score, c.score);
  EXPECT_EQ(w.SubCount, 3);
  EXPECT_FALSE(w.Mines[1].Active);
}

// Where two probes are painted, the earlier in the order P1, P2, P3, P4 decides: "24" scores 20,
// not 4020.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeOrder,
    ::testing::Values(ProbeCase{"P1", "1", 1}, ProbeCase{"P2", "2", 20}, ProbeCase{"P3", "3", 300},
                      ProbeCase{"P4", "4", 4000}, ProbeCase{"P1BeforeP3", "13", 1},
                      ProbeCase{"P2BeforeP4", "24", 20}, ProbeCase{"P3BeforeP4", "34", 300},
                      ProbeCase{"All", "1234", 1}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

TEST_F(ChargeHits, AStruckSubmarineScoresStopsAndSinksAndTheChargeExplodes) {
  Cruising(5, 80, 195, 117);
  // The filled rectangle covers every probe point; P1 (100, 200) lies at offset (20, 5) from the
  // submarine.
  silhouette.FillRect(80, 195, 36, 10);
  game.MineHitTest(1);
  EXPECT_EQ(w.Score, 117);
  const SubRec& s = w.Subs[5];
  EXPECT_TRUE(s.Active);
  // Points go to 0 once credited, so a later hit on the same wreck adds nothing to the score.
  EXPECT_EQ(s.Points, 0);
  EXPECT_EQ(s.Speed, 0);
  EXPECT_EQ(s.SinkStep, 1);
  EXPECT_EQ(w.SubCount, 0);
  EXPECT_EQ(w.Mines[1].X, 0);
  EXPECT_EQ(w.Mines[1].Y, 0);
  EXPECT_FALSE(w.Mines[1].Active);
  EXPECT_EQ(w.MineCount, 0);
  EXPECT_EQ(sound.cues, (std::vector<std::string>{"explo"}));
  EXPECT_TRUE(w.Explosions[1].Active);
  // The explosion is placed 30 left of and 25 above the charge: (100, 200) gives (70, 175).
  EXPECT_EQ(w.Explosions[1].X, 70);
  EXPECT_EQ(w.Explosions[1].Y, 175);
}

// P1 lies at offset (30, 5) from submarine 2 and (10, 8) from submarine 9, so both boxes hold it:
// 50 + 60 = 110, and the count falls from 2 to 0.
TEST_F(ChargeHits, APointInTwoBoxesCreditsAndSinksBoth) {
  Cruising(2, 70, 195, 50);
  Cruising(9, 90, 192, 60);
  silhouette.Set(100, 200, 0);
  game.MineHitTest(1);
  EXPECT_EQ(w.Score, 110);
  EXPECT_EQ(w.Subs[2].SinkStep, 1);
  EXPECT_EQ(w.Subs[9].SinkStep, 1);
  EXPECT_EQ(w.SubCount, 0);
}

// The wreck's SinkStep starts again at 1 from 6, and the live count is decremented again, so it
// goes from 0 to -1.
TEST_F(ChargeHits, AWreckUnderTheTouchingPointIsCreditedAgainAndSinksLonger) {
  w.Subs[3] = SubRec{90, 195, true, 0, 1, 0, 6};  // sinking, already out of SubCount
  w.SubCount = 0;
  silhouette.Set(100, 200, 0);  // another silhouette, say the creature's, at P1
  game.MineHitTest(1);
  EXPECT_EQ(w.Score, 0);
  EXPECT_EQ(w.Subs[3].SinkStep, 1);
  EXPECT_EQ(w.SubCount, -1);
  EXPECT_FALSE(w.Mines[1].Active);
}

TEST_F(ChargeHits, TheCreatureStopsAChargeWithoutPointsAndGoesOn) {
  w.ZindelActive = true;
  w.ZindelX = 95;
  w.ZindelY = 198;
  // The creature's 23 by 12 rectangle from (95, 198) covers P1 to P4, which span 100..106 and
  // 200..206.
  silhouette.FillRect(95, 198, 23, 12);
  game.MineHitTest(1);
  EXPECT_EQ(w.Score, 0);
  EXPECT_FALSE(w.Mines[1].Active);
  EXPECT_EQ(w.MineCount, 0);
  EXPECT_TRUE(w.ZindelActive);
  EXPECT_EQ(w.ZindelX, 95);
  // The single cue is the explosion; there is no credit to score.
  EXPECT_EQ(sound.cues.size(), 1u);
}

TEST_F(ChargeHits, CreditingAFreeSlotChangesNothing) {
  // Free slots hold X and Y of 0, so a charge at (10, 0) lies inside each of their boxes, yet the
  // count stays 0.
  w.Mines[1] = MineRec{10, 0, true};  // P1 (10, 0) lies in the box of every free slot
  silhouette.Set(10, 0, 0);
  game.MineHitTest(1);
  EXPECT_EQ(w.Score, 0);
  EXPECT_EQ(w.SubCount, 0);
  for (const SubRec& s : w.Subs) EXPECT_FALSE(s.Active);
}

struct MissCase {
  const char* name;
  int16_t x, y;
};

class ChargeMisses : public ChargeHits, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ChargeMisses, WhiteOrOutsideProbesLetTheChargeFallOn) {
  const MissCase c = GetParam();
  w.Mines[1] = MineRec{c.x, c.y, true};
  // Black everywhere between the probes: only the four corners are looked at.
  silhouette.FillRect(c.x + 1, c.y, 5, 7);
  silhouette.FillRect(c.x, c.y + 1, 7, 5);
  game.MineHitTest(1);
  EXPECT_TRUE(w.Mines[1].Active);
  // A miss leaves the charge where it was; the hit test does not move it.
  EXPECT_EQ(w.Mines[1].Y, c.y);
  EXPECT_EQ(w.MineCount, 1);
  EXPECT_TRUE(sound.cues.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeMisses,
    ::testing::Values(MissCase{"InsideTheBoard", 100, 200}, MissCase{"RightEdge", 402, 200},
                      MissCase{"BottomEdge", 100, 358}, MissCase{"LeftEdge", -3, 200}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return info.param.name; });

TEST_F(ChargeHits, AnyColourButWhiteTouches) {
  Cruising(1, 70, 196, 40);
  // One step below 0xFFFFFF still counts as painted; P3 (106, 206) is at offset (36, 10) from the
  // submarine.
  silhouette.Set(106, 206, 0xFFFFFE);
  game.MineHitTest(1);
  EXPECT_EQ(w.Score, 40);
}

}  // namespace
}  // namespace torvane
