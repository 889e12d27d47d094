// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_seeker.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "render/window_font.h"
#include "replay/headless_replay.h"
#include "replay/sound_gate.h"
#include "store/replay_file.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/same_pixels.h"

// A seek, forwards or backwards, lands on the frame asked for with the board, the
// silhouettes the next frame's hits read and the state that playing straight up to that
// frame leaves; the frames passed over make no sound.

namespace torvane {
namespace {

struct Shown {
  QImage board;
  QImage silhouettes;
  uint64_t hash = 0;
};

// The frames to seek to, in the order sought: the ends, either side of the kept states,
// neighbours both ways, and a fixed draw of others.
std::vector<int32_t> Targets(int32_t last) {
  constexpr int32_t k = ReplaySeeker::kSnapshotFrames;
  std::vector<int32_t> targets = {
      last,     1, last / 2, last / 2 + 1, last / 2 - 1, k, k - 1,    k + 1, 2 * k,
      last - 1, 2, last,     3 * last / 4, last / 4,     7, last - k, 1};
  std::mt19937 draw(28);
  std::uniform_int_distribution<int32_t> frame(1, last);
  for (int i = 0; i < 24; ++i) targets.push_back(frame(draw));
  for (int32_t& t : targets) t = std::clamp(t, 1, last);
  return targets;
}

class ReplaySeekerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplaySeekerTest, ASeekShowsWhatPlayingUpToItsFrameShows) {
  testing::TestApp();
  const ReplayRead read = ReadReplay(QString::fromUtf8(GetParam()));
  ASSERT_TRUE(read.tape) << read.error.toStdString();
  const Tape& tape = *read.tape;
  const int32_t last = tape.end.frame;
  ASSERT_GT(last, 3 * ReplaySeeker::kSnapshotFrames);
  const std::vector<int32_t> targets = Targets(last);

  SoundGate quiet;
  std::map<int32_t, Shown> straight;
  HeadlessReplay played(tape, WindowFont(), quiet);
  played.Step();
  while (played.Step()) {
    const int32_t frame = played.Playback().FramesRun();
    if (std::find(targets.begin(), targets.end(), frame) == targets.end()) continue;
    straight[frame] = {played.Board().copy(), played.Renderer().SilhouetteLayer().copy(),
                       played.Playback().State().hash};
  }
  ASSERT_TRUE(played.Playback().Finished());

  testing::RecordingSound cues;
  SoundGate sound(&cues);
  HeadlessReplay seeking(tape, WindowFont(), sound);
  seeking.Step();
  ReplaySeeker seeker(tape, WindowFont(), seeking.Playback(), seeking.Renderer(), sound);
  EXPECT_EQ(seeker.LastFrame(), last);
  for (const int32_t target : targets) {
    SCOPED_TRACE(target);
    seeker.Seek(target);
    ASSERT_EQ(seeking.Playback().FramesRun(), target);
    const Shown& want = straight.at(target);
    EXPECT_EQ(seeking.Playback().State().hash, want.hash);
    EXPECT_TRUE(testing::SamePixels(seeking.Board(), want.board));
    EXPECT_TRUE(testing::SamePixels(seeking.Renderer().SilhouetteLayer(), want.silhouettes));
  }
  EXPECT_TRUE(cues.cues.empty()) << cues.cues.front();
  EXPECT_TRUE(sound.Open());

  // Played on from a seek, the replay holds to every recorded frame's state to the end.
  seeker.Seek(last / 3);
  while (seeking.Step()) {
  }
  EXPECT_TRUE(seeking.Playback().Finished());
  EXPECT_FALSE(seeking.Playback().Diverged());
  EXPECT_FALSE(cues.cues.empty());
}

INSTANTIATE_TEST_SUITE_P(RecordedGames, ReplaySeekerTest,
                         ::testing::Values(TORVANE_SOURCE_DIR "/tests/replays/creature_record.tvr",
                                           TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr"));

}  // namespace
}  // namespace torvane
