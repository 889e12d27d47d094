// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "render/window_font.h"
#include "replay/headless_replay.h"
#include "replay/replay_clock.h"
#include "replay/replay_seeker.h"
#include "replay/sound_gate.h"
#include "store/replay_file.h"
#include "support/qt_app.h"

// The replay player's pacing, on a clock the test moves: each frame as long after the one
// before as it was recorded, divided by the speed, lateness not adding up, a pause keeping
// the time left; and its requests: seeks, steps, speeds and the end.

namespace torvane {
namespace {

class SteppedTimer : public PacingTimer {
 public:
  int64_t nowNs = 0;
  int waitMs = -1;  // -1: no wait running
  int64_t NowNs() const override { return nowNs; }
  void Start(int ms) override { waitMs = ms; }
  void Stop() override { waitMs = -1; }
  // Moves the clock `ms` on, and runs out the wait if that reaches it.
  void Pass(int64_t ms) {
    const int64_t startedAt = nowNs;
    nowNs += ms * 1'000'000;
    if (waitMs >= 0 && startedAt + int64_t{waitMs} * 1'000'000 <= nowNs) Fire();
  }
  void Fire() {
    waitMs = -1;
    due();
  }
};

const Tape& ScriptedTape() {
  static const Tape tape = [] {
    testing::TestApp();
    return *ReadReplay(QStringLiteral(TORVANE_SOURCE_DIR "/tests/replay/scripted_game.tvr")).tape;
  }();
  return tape;
}

struct Watched {
  explicit Watched(double speed) : replay(ScriptedTape(), WindowFont(), sound) {
    auto owned = std::make_unique<SteppedTimer>();
    timer = owned.get();
    player = std::make_unique<ReplayPlayer>(replay.Playback(), speed, QStringLiteral("scripted"),
                                            stderr, ReplayStats{}, std::move(owned));
  }
  void Seekable() {
    clock = std::make_unique<ReplayClock>(ScriptedTape());
    seeker = std::make_unique<ReplaySeeker>(ScriptedTape(), WindowFont(), replay.Playback(),
                                            replay.Renderer(), sound);
    player->SetSeeking({*seeker, *clock, sound, [this] { ++wholeRepaints; }});
  }
  void Begin() {
    player->StartGame();
    player->Enter();
  }
  int32_t Frame() const { return player->Position().frame; }

  SoundGate sound;
  HeadlessReplay replay;
  SteppedTimer* timer = nullptr;
  std::unique_ptr<ReplayPlayer> player;
  std::unique_ptr<ReplayClock> clock;
  std::unique_ptr<ReplaySeeker> seeker;
  int wholeRepaints = 0;
};

struct PaceCase {
  double speed;
  int firstWaitsMs[3];  // after frames 1, 2 and 3, the scripted game's frames being 29 ms apart
};

class ReplayPacingTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ReplayPacingTest, EachFrameComesItsRecordedGapAfterTheLastDividedByTheSpeed) {
  Watched w(GetParam().speed);
  w.Begin();
  EXPECT_EQ(w.timer->waitMs, 0);  // the first frame at once
  w.timer->Fire();
  for (int wait : GetParam().firstWaitsMs) {
    EXPECT_EQ(w.timer->waitMs, wait) << "after frame " << w.Frame();
    const int32_t before = w.Frame();
    w.timer->Pass(wait);
    EXPECT_EQ(w.Frame(), before + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReplayPacingTest,
                         ::testing::Values(PaceCase{1, {29, 29, 29}}, PaceCase{2, {15, 14, 15}},
                                           PaceCase{0.5, {58, 58, 58}}, PaceCase{0, {0, 0, 0}}));

// The replay opens on its first frame; the seeker reads its index after that, while the
// window waits for the next.
TEST(ReplayPlayerTest, TheSeekerReadsItsIndexOnceTheFirstFrameIsShown) {
  Watched w(1);
  w.Seekable();
  w.Begin();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.seeker->Indexed());
  EXPECT_EQ(w.Frame(), 0);
  w.timer->Fire();
  EXPECT_EQ(w.Frame(), 1);
  const QDeadlineTimer deadline(60'000);
  while (!w.seeker->Indexed() && !deadline.hasExpired()) QCoreApplication::processEvents();
  EXPECT_TRUE(w.seeker->Indexed());
  EXPECT_EQ(w.Frame(), 1);
  EXPECT_EQ(w.player->Position().lastFrame, ScriptedTape().end.frame);
}

TEST(ReplayPlayerTest, AStandLastsASecondAsOnTheReplaysClock) {
  // The scripted game with a stand of 7 s before frame 4 (which then goes another way:
  // the waits up to it are what counts).
  Tape stood = ScriptedTape();
  const auto at = std::find_if(stood.events.begin(), stood.events.end(),
                               [](const TapeEvent& e) { return e.frame >= 4; });
  stood.events.insert(at, {.frame = 4, .kind = TapeKind::FrameGap, .value = 7000});
  SoundGate sound;
  HeadlessReplay replay(stood, WindowFont(), sound);
  auto owned = std::make_unique<SteppedTimer>();
  SteppedTimer* timer = owned.get();
  ReplayPlayer player(replay.Playback(), 2, QStringLiteral("stood"), stderr, {}, std::move(owned));
  player.StartGame();
  player.Enter();
  std::vector<int> waits;
  for (int i = 0; i < 3; ++i) {
    timer->Pass(timer->waitMs);
    waits.push_back(timer->waitMs);
  }
  EXPECT_EQ(waits, (std::vector<int>{15, 14, 500}));
}

TEST(ReplayPlayerTest, LatenessDoesNotAddUpAndAPauseKeepsTheTimeLeft) {
  Watched w(1);
  w.Begin();
  w.timer->Fire();
  ASSERT_EQ(w.timer->waitMs, 29);
  w.timer->Pass(29 + 10);  // frame 2 shown 10 ms late: frame 3 is due 19 ms on
  EXPECT_EQ(w.timer->waitMs, 19);
  w.timer->Pass(12);
  w.player->Run(Command::Pause);
  EXPECT_EQ(w.timer->waitMs, -1);
  w.timer->Pass(5000);
  EXPECT_EQ(w.Frame(), 2);
  w.player->Run(Command::Pause);
  EXPECT_EQ(w.timer->waitMs, 7);
  // An open menu holds it the same way.
  w.player->HoldFrames(true);
  EXPECT_EQ(w.timer->waitMs, -1);
  w.player->HoldFrames(false);
  EXPECT_EQ(w.timer->waitMs, 7);
}

TEST(ReplayPlayerTest, SpeedsStepThroughTheListAndTheCuesStopAboveFour) {
  struct Case {
    double from;
    bool faster;
    double to;
    bool heard;
  };
  for (const Case c :
       {Case{1, true, 2, true}, Case{2, true, 4, true}, Case{4, true, 4, true},
        Case{1, false, 0.5, true}, Case{0.5, false, 0.5, true}, Case{0, false, 4, true},
        Case{0, true, 0, false}, Case{3, false, 2, true}, Case{8, false, 4, true}}) {
    SCOPED_TRACE(::testing::Message() << c.from << (c.faster ? " faster" : " slower"));
    Watched w(c.from);
    w.Seekable();
    if (c.faster) {
      w.player->Faster();
    } else {
      w.player->Slower();
    }
    EXPECT_EQ(w.player->Position().speed, c.to);
    EXPECT_EQ(w.sound.Open(), c.heard);
  }
}

TEST(ReplayPlayerTest, StepsPauseAndGoBothWaysAndSeeksKeepThePause) {
  Watched w(1);
  w.Seekable();
  w.Begin();
  for (int i = 0; i < 100; ++i) w.timer->Pass(29);
  const int32_t at = w.Frame();
  ASSERT_GT(at, 90);
  w.player->StepFrames(1);
  EXPECT_TRUE(w.player->Position().paused);
  EXPECT_EQ(w.Frame(), at + 1);
  EXPECT_EQ(w.timer->waitMs, -1);
  w.player->StepFrames(-1);
  EXPECT_EQ(w.Frame(), at);
  EXPECT_EQ(w.wholeRepaints, 1);
  w.player->SeekBy(-1000);  // the last frame shown by then
  EXPECT_LE(w.clock->ElapsedMs(w.Frame()), w.clock->ElapsedMs(at) - 1000);
  EXPECT_GT(w.clock->ElapsedMs(w.Frame() + 1), w.clock->ElapsedMs(at) - 1000);
  EXPECT_TRUE(w.player->Position().paused);
  w.player->TogglePause();
  EXPECT_EQ(w.timer->waitMs, 29);
  w.player->SeekToFraction(0.5);
  EXPECT_EQ(w.Frame(), w.clock->FrameAt(w.clock->TotalMs() / 2));
  EXPECT_FALSE(w.player->Position().paused);
  EXPECT_EQ(w.timer->waitMs, 29);
}

TEST(ReplayPlayerTest, TheLastFrameEndsItAndASeekWatchesItAgain) {
  Watched w(0);
  w.Seekable();
  std::FILE* out = std::tmpfile();
  w.player->Stop();  // this one is not used: a player with a stats line instead
  auto owned = std::make_unique<SteppedTimer>();
  SteppedTimer* timer = owned.get();
  ReplayPlayer player(w.replay.Playback(), 0, QStringLiteral("scripted"), stderr,
                      {.out = out, .cpuNs = [] { return int64_t{0}; }}, std::move(owned));
  player.SetSeeking({*w.seeker, *w.clock, w.sound, {}});
  player.StartGame();
  player.Enter();
  while (timer->waitMs >= 0) timer->Fire();
  ReplayPosition end = player.Position();
  EXPECT_TRUE(end.ended);
  EXPECT_EQ(end.frame, ScriptedTape().end.frame);
  EXPECT_EQ(end.elapsedMs, end.totalMs);
  EXPECT_TRUE(w.replay.Playback().Finished());
  player.TogglePause();
  EXPECT_FALSE(player.Position().paused);  // a replay that has ended has nothing to hold

  player.SeekTo(1);
  EXPECT_FALSE(player.Position().ended);
  EXPECT_EQ(player.Position().frame, 1);
  EXPECT_EQ(timer->waitMs, 0);
  player.SeekTo(ScriptedTape().end.frame);
  EXPECT_TRUE(player.Position().ended);

  std::rewind(out);
  char line[256] = {};
  int lines = 0;
  while (std::fgets(line, sizeof line, out)) ++lines;
  std::fclose(out);
  EXPECT_EQ(lines, 1) << "the timedemo's line, once";
}

}  // namespace
}  // namespace torvane
