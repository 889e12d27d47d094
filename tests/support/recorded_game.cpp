// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/recorded_game.h"

#include <climits>

#include "game/exit_path.h"
#include "game/frame_loop.h"
#include "game/game_commands.h"
#include "game/seeded_random.h"
#include "support/scripted_play.h"
#include "tape/rules_version.h"

namespace torvane::testing {
namespace {

// Both sinks at once.
class TeeSink : public TapeSink {
 public:
  // Each call goes to `a_` first and then to `b_`, but only when `b_` is not null, so an optional
  // second sink sees the same calls in the same order as the collecting one.
  TeeSink(TapeSink& a, TapeSink* b) : a_(a), b_(b) {}
  void Begin(const TapeHeader& h) override {
    a_.Begin(h);
    if (b_) b_->Begin(h);
  }
  void Event(const TapeEvent& e, const QString* text) override {
    a_.Event(e, text);
    if (b_) b_->Event(e, text);
  }
  void AtCheckpoint(const Checkpoint& c, std::span<const FrameHash> frames) override {
    a_.AtCheckpoint(c, frames);
    if (b_) b_->AtCheckpoint(c, frames);
  }
  void Finish(const std::optional<TapeRecord>& r, const Checkpoint& end,
              std::span<const FrameHash> frames, const ScoreTable& standing) override {
    a_.Finish(r, end, frames, standing);
    if (b_) b_->Finish(r, end, frames, standing);
  }

 private:
  TapeSink& a_;
  TapeSink* b_;
};

}  // namespace

// The members are built in their header order, so `taped` wraps the creeping rules clock, keys,
// seeds, dialogues and outside before `game` exists, and the game only reaches them through
// `taped`.
RecordingRig::RecordingRig(FakeClock& c, TapeRecorder& recorder, SeedSource& seeds,
                           const Silhouette& silhouette)
    : clock(c),
      taped({rulesClock, keys, seeds, dialogs, outside}, recorder),
      game(Seams{taped.clock(), taped.keys(), random, sound, silhouette, taped.dialogs()}),
      exit(stop, recorder),
      exitPath(game.w, ExitSeams{taped.dialogs(), taped.date(), outside, outside, exit}) {
  // These links are made once everything is built and before `Start`, so the recorder watches the
  // world and the loop, and each command reaches the tape and the exit path from the first frame
  // on.
  recorder.Watch(game.w, loop);
  loop.SetTape(&recorder);
  commands.SetTape(&recorder);
  commands.SetExitPath(&exitPath);
}

void RecordingRig::Start() {
  commands.StartGame();
}

Tape RecordScriptedGame(const ScriptedRecording& how) {
  FakeClock clock;
  // The clock starts 250 frame periods below INT32_MAX, so the tick count wraps to negative about
  // 250 frames into the game, well inside any scripted length.
  clock.now = INT32_MAX - 250 * FrameLoop::kFramePeriodMs;
  SequenceSeeds seeds(how.seed);

  CollectingSink collected;
  TeeSink sink(collected, how.alsoTo);
  // Every header field is fixed here, the recording date included, so two recordings with the same
  // seed and options differ in nothing here.
  TapeHeader header;
  header.formatVersion = 1;
  header.rulesVersion = kRulesVersion;
  header.gameVersion = QStringLiteral("test");
  header.gameCommit = QStringLiteral("none");
  header.language = how.language;
  header.recorded = QStringLiteral("2026-12-13T00:00:00Z");
  TapeRecorder recorder(clock, sink, header);
  RecordingRig rig(clock, recorder, seeds, *how.silhouette);
  // The new-record question gets a yes. The name box gets an empty string first and then "Ann
  // Lee", which is what the playback test expects to find on the tape.
  rig.dialogs.yesNoAnswers = {true};
  rig.dialogs.textAnswers = {QString(), QStringLiteral("Ann Lee")};
  FakeKeys& keys = rig.keys;
  Game& game = rig.game;
  FakePump& pump = rig.pump;
  FakePainter& painter = rig.painter;
  FrameLoop& loop = rig.loop;
  GameCommands& commands = rig.commands;

  rig.Start();
  game.w.Scores[1] = {QStringLiteral("Bo"), 900, QStringLiteral("2026/1/2")};
  game.w.Scores[2] = {QStringLiteral("Cy"), 5, QStringLiteral("2026/1/3")};

  // The window's commands come between frames, where the loop delivers events: each
  // scripted one once, after the frame it follows.
  int ranAfter = -1;
  // `ranAfter` guards against deliveries that come more than once after the same painted frame, so
  // each scripted command runs once. For example, two deliveries after frame 90 give one Scene.
  auto commandsAfter = [&](int frame) {
    if (frame == ranAfter) return;
    ranAfter = frame;
    if (frame == 90) commands.Run(Command::Scene);
    if (frame == 150) commands.Run(Command::Pause);
    if (frame == 210) commands.Run(Command::Help);
    if (frame == 260) commands.HoldFrames(true);
    if (frame == how.frames) {
      commands.Run(Command::Exit);
      // The leaderboard close is sent only when the exit left the game waiting on it.
      if (game.w.ExitPending) commands.Run(Command::CloseLeaderboard);
    }
  };
  // Most frames kFramePeriodMs apart, some a millisecond more.
  int deliveries = 0;
  pump.advanceByTimeout = true;
  pump.onDeliver = [&] {
    // Every seventh delivery adds 1 ms. The sum is taken in uint32_t, so passing INT32_MAX wraps
    // to INT32_MIN without signed overflow.
    if (++deliveries % 7 == 0)
      clock.now = static_cast<int32_t>(static_cast<uint32_t>(clock.now) + 1);
    commandsAfter(painter.frames);
  };
  // A paused or held game stands until the player lets it go.
  pump.onEndlessWait = [&] {
    // An endless wait during a pending exit is left alone. A paused game gets `pausedMs` on the
    // clock and a second Pause that resumes it, while held frames are let go.
    if (game.w.ExitPending) return;
    if (game.w.Paused) {
      clock.now = static_cast<int32_t>(static_cast<uint32_t>(clock.now) +
                                       static_cast<uint32_t>(how.pausedMs));
      commands.Run(Command::Pause);
    } else {
      commands.HoldFrames(false);
    }
  };
  painter.onFrame = [&] {
    how.paint(game.w);
    // The keys for the next frame are set right after this frame is painted, hence `frames + 1`.
    HoldKeys(keys, painter.frames + 1);
  };
  // This runs until the exit's `StopLoop` stops the loop. The tape returned is whatever the
  // collecting sink gathered by then.
  loop.MainLoop();
  return collected.tape;
}

}  // namespace torvane::testing
