// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_seeker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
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

constexpr const char* kSeekingGame = TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr";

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

// What playing `tape` straight up to `frame` leaves.
Shown PlayedUpTo(const Tape& tape, int32_t frame) {
  SoundGate quiet;
  HeadlessReplay played(tape, WindowFont(), quiet);
  played.Step();
  while (played.Playback().FramesRun() < frame && played.Step()) {
  }
  EXPECT_EQ(played.Playback().FramesRun(), frame);
  return {played.Board().copy(), played.Renderer().SilhouetteLayer().copy(),
          played.Playback().State().hash};
}

// A replay opens before its index is read. A seek asked for before then reads as far as it
// needs and lands where playing straight lands, also beyond where the tape goes another
// way, which it learns on the way; left to the idle steps, the index is read whole.
TEST(ReplaySeekerIndexTest, ASeekBeforeTheIndexIsReadLandsWhereStraightPlayLands) {
  testing::TestApp();
  const ReplayRead read = ReadReplay(QString::fromUtf8(kSeekingGame));
  ASSERT_TRUE(read.tape);
  const Tape& tape = *read.tape;
  Tape diverging = tape;
  diverging.checkpoints.at(3).hash ^= 1;  // frame 128 goes another way
  constexpr int32_t k = ReplaySeeker::kSnapshotFrames;
  struct Case {
    const char* what;
    const Tape& tape;
    int32_t target;
    int32_t lands;
    int32_t lastFrame;
  };
  const std::vector<Case> cases = {
      {"into the tape", tape, 3 * k + 5, 3 * k + 5, tape.end.frame},
      {"to its end", tape, tape.end.frame, tape.end.frame, tape.end.frame},
      {"beyond where it goes another way", diverging, tape.end.frame, 2 * k - 1, 2 * k - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundGate sound;
    HeadlessReplay seeking(c.tape, WindowFont(), sound);
    seeking.Step();
    ReplaySeeker seeker(c.tape, WindowFont(), seeking.Playback(), seeking.Renderer(), sound);
    EXPECT_FALSE(seeker.Indexed());
    EXPECT_EQ(seeker.LastFrame(), c.tape.end.frame);
    seeker.Seek(c.target);
    ASSERT_EQ(seeking.Playback().FramesRun(), c.lands);
    EXPECT_FALSE(seeking.Playback().Diverged());
    EXPECT_EQ(seeker.Indexed(), c.target >= c.tape.end.frame);
    EXPECT_EQ(seeker.LastFrame(), c.lastFrame);
    const Shown want = PlayedUpTo(c.tape, c.lands);
    EXPECT_EQ(seeking.Playback().State().hash, want.hash);
    EXPECT_TRUE(testing::SamePixels(seeking.Board(), want.board));
    EXPECT_TRUE(testing::SamePixels(seeking.Renderer().SilhouetteLayer(), want.silhouettes));
  }

  SoundGate sound;
  HeadlessReplay seeking(diverging, WindowFont(), sound);
  seeking.Step();
  ReplaySeeker seeker(diverging, WindowFont(), seeking.Playback(), seeking.Renderer(), sound);
  seeker.IndexWhenIdle();
  EXPECT_FALSE(seeker.Indexed());
  const QDeadlineTimer deadline(60'000);
  while (!seeker.Indexed() && !deadline.hasExpired()) QCoreApplication::processEvents();
  ASSERT_TRUE(seeker.Indexed());
  EXPECT_EQ(seeker.LastFrame(), 2 * k - 1);
}

INSTANTIATE_TEST_SUITE_P(RecordedGames, ReplaySeekerTest,
                         ::testing::Values(TORVANE_SOURCE_DIR "/tests/replays/creature_record.tvr",
                                           TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr"));

}  // namespace
}  // namespace torvane
