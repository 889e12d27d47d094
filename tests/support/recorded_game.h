// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

#include "game/exit_path.h"
#include "game/frame_loop.h"
#include "game/game_commands.h"
#include "game/seeded_random.h"
#include "support/fakes.h"
#include "support/scripted_play.h"
#include "tape/tape.h"
#include "tape/tape_recorder.h"

namespace torvane::testing {

// A recording kept in memory, as the file would hold it.
class CollectingSink : public TapeSink {
 public:
  Tape tape;
  int checkpoints = 0;
  bool finished = false;
  void Begin(const TapeHeader& header) override { tape.header = header; }
  void Event(const TapeEvent& event, const QString* text) override {
    TapeEvent e = event;
    if (text) {
      e.text = static_cast<int32_t>(tape.texts.size());
      tape.texts.push_back(*text);
    }
    tape.events.push_back(e);
  }
  void AtCheckpoint(const Checkpoint& checkpoint, std::span<const FrameHash> frames) override {
    ++checkpoints;
    tape.checkpoints.push_back(checkpoint);
    tape.frameHashes.insert(tape.frameHashes.end(), frames.begin(), frames.end());
  }
  void Finish(const std::optional<TapeRecord>& record, const Checkpoint& end,
              std::span<const FrameHash> frames, const ScoreTable&) override {
    finished = true;
    tape.frameHashes.insert(tape.frameHashes.end(), frames.begin(), frames.end());
    tape.record = record;
    tape.end = end;
  }
};

// The clock moves on now and then while the rules read it within a frame.
class CreepingClock : public Clock {
 public:
  explicit CreepingClock(FakeClock& clock) : clock_(clock) {}
  int32_t TickCount() override {
    if (++reads_ % 40 == 0)
      clock_.now = static_cast<int32_t>(static_cast<uint32_t>(clock_.now) + 1);
    return clock_.now;
  }

 private:
  FakeClock& clock_;
  int reads_ = 0;
};

class StopLoop : public ProcessExit {
 public:
  explicit StopLoop(FrameLoop& loop) : loop_(loop) {}
  void EndProcess() override { loop_.Stop(); }

 private:
  FrameLoop& loop_;
};

// A game wired as the window wires it, on the fakes, its seams and commands recorded by
// `recorder`, which times them by `clock`: what a test plays by hand, frame after frame,
// through `loop.MainLoop()`, with `pump` and `painter` calling back where a window would.
struct RecordingRig {
  RecordingRig(FakeClock& clock, TapeRecorder& recorder, SeedSource& seeds,
               const Silhouette& silhouette);
  // Starts the game as the window's first moment does.
  void Start();

  FakeClock& clock;
  FakeKeys keys;
  RecordingDialogs dialogs;
  RecordingOutside outside;
  RecordingSound sound;
  CreepingClock rulesClock{clock};
  RecordingSeams taped;
  SeededRandom random{taped.seeds()};
  Game game;
  FakePump pump{clock};
  FakePainter painter;
  FrameLoop loop{game, clock, pump, painter};
  GameCommands commands{game, loop, taped.dialogs()};
  StopLoop stop{loop};
  RecordedExit exit;
  ExitPath exitPath;
};

// How a scripted game is recorded: its seed, its length, and what stands for the renderer.
struct ScriptedRecording {
  uint64_t seed = 1;
  int frames = kScriptedFrames;
  const Silhouette* silhouette = nullptr;
  // Draws the frame that has just run, for the silhouettes the next one reads.
  std::function<void(const World&)> paint;
  // Sees each piece of the recording as it is made, beside the tape.
  TapeSink* alsoTo = nullptr;
  // How long the player leaves the game paused, on the clock.
  int32_t pausedMs = 0;
  // The language the game is played in, as the tape's header names it.
  QString language = QStringLiteral("zh_CN");
};

// Plays the scripted game (HoldKeys) through the frame loop, the recording seams and the
// window's commands: a scene change, a pause, the help box, a menu held, the game-over box,
// and at the end the exit with a new record, a name typed once empty and once right, and
// the leaderboard closed. Frames come 29 or 30 ms apart and the clock wraps.
Tape RecordScriptedGame(const ScriptedRecording& how);

}  // namespace torvane::testing
