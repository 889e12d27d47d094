// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/commands.h"
#include "game/frame_loop.h"
#include "game/game_commands.h"
#include "game/seams.h"
#include "game/world.h"
#include "tape/tape.h"
#include "tape/tape_sink.h"

namespace torvane {

// Puts what flows through the seams on a tape, frame by frame. The seams are wrapped by
// RecordingSeams; the frame loop tells it of each frame (FrameTape), GameCommands of each
// command. Nothing here allocates per frame.
class TapeRecorder : public FrameTape, public CommandTape {
 public:
  // `clock` times the commands within their frame; `header` is completed with the
  // leaderboard as it stands when the first frame or command comes.
  TapeRecorder(Clock& clock, TapeSink& sink, TapeHeader header);
  // The game recorded: before its start-up.
  void Watch(const World& world, const FrameLoop& loop) {
    world_ = &world;
    loop_ = &loop;
  }

  void FrameStarting(int32_t releaseTick) override;
  void FrameEnded() override;

  void ClockRead(int32_t tick);
  void KeyAnswered(Key key, bool pressed);
  void Seeded(uint32_t seed);
  void InformationShown();
  void YesNoAnswered(bool yes);
  void TextAnswered(const std::optional<QString>& text);
  void DateGiven(const QString& date);
  void CommandTaken(Command command) override;
  // The game ends: the last checkpoint, the entry it made, and the leaderboard it leaves.
  void Finish();

  int32_t Frame() const { return frame_; }

 private:
  void Put(TapeKind kind, int32_t value, int32_t extra = 0, const QString* text = nullptr);
  void BeginOnce();

  const World* world_ = nullptr;
  const FrameLoop* loop_ = nullptr;
  Clock& clock_;
  TapeSink& sink_;
  TapeHeader header_;
  bool begun_ = false;
  bool finished_ = false;
  // Events before the header is known: the start-up's.
  struct Pending {
    TapeEvent event;
    std::optional<QString> text;
  };
  std::vector<Pending> pending_;
  int32_t frame_ = 0;
  int32_t releaseTick_ = 0;
  std::optional<int32_t> gap_;
  int32_t clockOffset_ = 0;
  std::array<bool, kGameKeys> keys_{};
  std::array<FrameHash, kCheckpointFrames> frameHashes_{};
  size_t framesHashed_ = 0;
  std::optional<QString> name_;
  std::optional<QString> date_;
};

// The live seams, wrapped: each answer is handed on and put on the tape.
class RecordingSeams {
 public:
  struct Live {
    Clock& clock;
    KeyPoller& keys;
    SeedSource& seeds;
    Dialogs& dialogs;
    DateSource& date;
  };
  RecordingSeams(Live live, TapeRecorder& recorder);

  Clock& clock() { return clock_; }
  KeyPoller& keys() { return keys_; }
  SeedSource& seeds() { return seeds_; }
  Dialogs& dialogs() { return dialogs_; }
  DateSource& date() { return date_; }

 private:
  // A live seam and the tape its answers go to.
  template <typename Seam>
  struct Taped : Seam {
    Taped(Seam& l, TapeRecorder& t) : live(l), tape(t) {}
    Seam& live;
    TapeRecorder& tape;
  };
  struct TapedClock : Taped<Clock> {
    using Taped::Taped;
    int32_t TickCount() override;
  };
  struct TapedKeys : Taped<KeyPoller> {
    using Taped::Taped;
    bool Pressed(Key key) override;
  };
  struct TapedSeeds : Taped<SeedSource> {
    using Taped::Taped;
    uint32_t NextSeed() override;
  };
  struct TapedDialogs : Taped<Dialogs> {
    using Taped::Taped;
    void Information(const QString& title, const QString& text) override;
    bool AskYesNo(const QString& title, const QString& text) override;
    std::optional<QString> AskText(const QString& title, const QString& prompt) override;
  };
  struct TapedDate : Taped<DateSource> {
    using Taped::Taped;
    QString Today() override;
  };

  TapedClock clock_;
  TapedKeys keys_;
  TapedSeeds seeds_;
  TapedDialogs dialogs_;
  TapedDate date_;
};

// Finishes the tape, then ends the process.
class RecordedExit : public ProcessExit {
 public:
  RecordedExit(ProcessExit& live, TapeRecorder& tape) : live_(live), tape_(tape) {}
  void EndProcess() override;

 private:
  ProcessExit& live_;
  TapeRecorder& tape_;
};

}  // namespace torvane
