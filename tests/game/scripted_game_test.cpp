// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/frame_loop.h"
#include "support/fakes.h"
#include "support/scripted_play.h"

// A whole game run headless from a fixed script; any change in behaviour shows as a diff
// against the stored dump. To accept a deliberate change, run the test once with
// TORVANE_UPDATE_SCRIPTED_GAME=1, which rewrites the expectation file, and review that diff.

namespace torvane {
namespace {

// Built from TORVANE_SOURCE_DIR, so an update run rewrites the file in the source tree, not in the
// build output.
constexpr const char* kExpectedPath = TORVANE_SOURCE_DIR "/tests/game/scripted_game_expected.txt";
constexpr int kFrameMs = FrameLoop::kFramePeriodMs;

// Counts active slots, so a dump can set each stored count beside the number of slots really in
// use.
int Active(const auto& table) {
  int n = 0;
  for (const auto& slot : table) n += slot.Active ? 1 : 0;
  return n;
}

void DumpState(std::ostream& out, const World& w) {
  out << "ship x=" << w.ShipX << " speed=" << w.ShipSpeed.Raw() << " facing=" << w.Facing
      << " ammo=" << w.Ammo << " score=" << w.Score << " strength=" << w.Strength
      << " last_shot=" << w.LastShotTime.Raw() << "\n";
  // Each pair prints as stored count/active slots, so any drift between the two shows up in the
  // diff.
  out << "  counts mines=" << w.MineCount << "/" << Active(w.Mines) << " subs=" << w.SubCount << "/"
      << Active(w.Subs) << " planes=" << w.PlaneCount << "/" << Active(w.Planes)
      << " bombs=" << w.BombCount << "/" << Active(w.Bombs)
      << " explosions=" << Active(w.Explosions) << " creature=" << (w.ZindelActive ? 1 : 0) << "\n";
}

// Walks each table from 1 to kLast inclusive, the slots being numbered from 1, and prints only the
// active ones.
void DumpSlots(std::ostream& out, const World& w) {
  for (int i = 1; i <= w.Mines.kLast; ++i)
    if (w.Mines[i].Active)
      out << "mine " << i << ": " << w.Mines[i].X << "," << w.Mines[i].Y << "\n";
  for (int i = 1; i <= w.Subs.kLast; ++i) {
    const SubRec& s = w.Subs[i];
    if (s.Active)
      out << "sub " << i << ": " << s.X << "," << s.Y << " dir=" << s.Dir << " speed=" << s.Speed
          << " points=" << s.Points << " sink=" << s.SinkStep << "\n";
  }
  for (int i = 1; i <= w.Planes.kLast; ++i) {
    const PlaneRec& p = w.Planes[i];
    if (p.Active)
      out << "plane " << i << ": " << p.X << "," << p.Y << " dir=" << p.Dir
          << " bombs_left=" << p.BombsLeft << " has_bombed=" << p.HasBombed << "\n";
  }
  for (int i = 1; i <= w.Bombs.kLast; ++i) {
    const BombRec& b = w.Bombs[i];
    if (b.Active) out << "bomb " << i << ": " << b.X << "," << b.Y << " vx=" << b.VX.Raw() << "\n";
  }
  for (int i = 1; i <= w.Explosions.kLast; ++i) {
    const ExplosionRec& e = w.Explosions[i];
    if (e.Active)
      out << "explosion " << i << ": " << e.X << "," << e.Y << " frame=" << e.Frame << "\n";
  }
  if (w.ZindelActive)
    out << "creature: " << w.ZindelX << "," << w.ZindelY << " picture=" << w.ZindelFrame << "\n";
}

// The dump to compare, plus tallies of chosen sound cues and dialogue boxes that the test checks
// apart from the dump.
struct ScriptedResult {
  std::string dump;
  int strikes = 0;
  int explosions = 0;
  int creatureCues = 0;
  int boxes = 0;
};

// Each painted frame redraws the silhouettes from the world, so collision reads see the current
// positions. The pump and frame loop share the test clock, which the script advances by hand one
// frame period at a time.
ScriptedResult PlayScriptedGame() {
  testing::GameFixture g;
  testing::ScriptDraws(g.random);
  testing::FakePainter painter;
  painter.onFrame = [&g] { testing::PaintSilhouettes(g.w, g.silhouette); };
  testing::FakePump pump(g.clock);
  FrameLoop loop(g.game, g.clock, pump, painter);
  // The tick counter wraps while the game runs.
  g.clock.now = INT32_MAX - 250 * kFrameMs;
  // The starting state is set after the clock is placed near its wrap.
  g.game.SetStartingState();

  std::ostringstream out;
  int32_t score = g.w.Score;
  int16_t strength = g.w.Strength;
  for (int frame = 1; frame <= testing::kScriptedFrames; ++frame) {
    // The addition is done in uint32_t and converted back, so passing INT32_MAX wraps to negative
    // ticks without signed overflow.
    g.clock.now = static_cast<int32_t>(static_cast<uint32_t>(g.clock.now) + kFrameMs);
    testing::HoldKeys(g.keys, frame);
    loop.RunFrame();
    // Only changes are written, each with its frame number, so the dump stays short and shows
    // exactly when score or strength moved.
    if (g.w.Score != score) out << "frame " << frame << ": score " << g.w.Score << "\n";
    if (g.w.Strength != strength) out << "frame " << frame << ": strength " << g.w.Strength << "\n";
    score = g.w.Score;
    strength = g.w.Strength;
    if (g.w.Paused) {  // the game-over box: the player lifts the pause and plays on
      out << "frame " << frame << ": game over, resumed\n";
      g.w.Paused = false;
    }
    // Every hundredth frame adds a full state line, so a divergence can be located between two
    // snapshots.
    if (frame % 100 == 0) {
      out << "-- after frame " << frame << "\n";
      DumpState(out, g.w);
    }
  }
  out << "-- slots in use\n";
  DumpSlots(out, g.w);
  // Counting draws and reseeds catches any change in how often the game consumes randomness, even
  // when positions happen to agree.
  out << "-- draws " << g.random.drawn << ", reseeds " << g.random.reseeds << "\n";

  ScriptedResult result;
  // Each comparison adds 1 or 0; both creature cue names count as one kind.
  for (const std::string& cue : g.sound.cues) {
    result.strikes += cue == "hit";
    result.explosions += cue == "explo";
    result.creatureCues += cue == "zindel" || cue == "zindel2";
  }
  result.boxes = static_cast<int>(g.dialogs.boxes.size());
  out << "-- cues hit " << result.strikes << ", explo " << result.explosions << ", creature "
      << result.creatureCues << "; boxes " << result.boxes << "\n";
  result.dump = out.str();
  return result;
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file yields an empty string, which the test treats as missing.
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ScriptedGame, EndsInTheStoredState) {
  const ScriptedResult result = PlayScriptedGame();
  // The script must keep exercising the rules that matter, whatever the stored dump says.
  EXPECT_GT(result.explosions, 0);
  EXPECT_GT(result.strikes, 0);
  EXPECT_GT(result.creatureCues, 0);
  EXPECT_GT(result.boxes, 0);

  const char* update = std::getenv("TORVANE_UPDATE_SCRIPTED_GAME");
  // Only the exact value "1" rewrites; any other value compares as usual.
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(kExpectedPath, std::ios::binary) << result.dump;
    // Skips after writing, so a rewriting run does not compare the dump against the file it just
    // wrote.
    GTEST_SKIP() << "rewrote " << kExpectedPath;
  }
  const std::string expected = ReadFile(kExpectedPath);
  ASSERT_FALSE(expected.empty()) << kExpectedPath
                                 << " is missing; run once with TORVANE_UPDATE_SCRIPTED_GAME=1";
  EXPECT_EQ(result.dump, expected);
}

}  // namespace
}  // namespace torvane
