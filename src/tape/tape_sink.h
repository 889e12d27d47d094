// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <span>

#include "game/world.h"
#include "tape/tape.h"

namespace torvane {

// Where a recording goes as it is made: the replay file. Events come in the tape's order;
// the header comes before the first of them.
class TapeSink {
 public:
  virtual ~TapeSink() = default;
  virtual void Begin(const TapeHeader& header) = 0;
  // `text` is the event's text (a name, a date), or null.
  virtual void Event(const TapeEvent& event, const QString* text) = 0;
  // A checkpoint, with the brief hashes of the frames since the one before: a moment to
  // write out what is held.
  virtual void AtCheckpoint(const Checkpoint& checkpoint, std::span<const FrameHash> frames) = 0;
  // The game has ended: `frames` are the brief hashes since the last checkpoint,
  // `standing` the leaderboard it leaves.
  virtual void Finish(const std::optional<TapeRecord>& record, const Checkpoint& end,
                      std::span<const FrameHash> frames, const ScoreTable& standing) = 0;
};

// Where the recording of a game that keeps none goes: nowhere.
class DiscardedTape : public TapeSink {
 public:
  void Begin(const TapeHeader&) override {}
  void Event(const TapeEvent&, const QString*) override {}
  void AtCheckpoint(const Checkpoint&, std::span<const FrameHash>) override {}
  void Finish(const std::optional<TapeRecord>&, const Checkpoint&, std::span<const FrameHash>,
              const ScoreTable&) override {}
};

}  // namespace torvane
