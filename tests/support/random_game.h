// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "game/seams.h"
#include "game/world.h"
#include "tape/tape.h"
#include "tape/ticket_seeds.h"

namespace torvane::testing {

// How a game played by a seeded random hand is recorded: as many different valid
// recordings as there are seeds, for tests and for loading a server.
struct RandomGame {
  // The hand's, the clock's start and the leaderboard's; and the game's re-seeds', unless
  // it is dealt from a ticket.
  uint64_t seed = 1;
  // kExit: the player leaves after this many frames. kGameOver: the player plays this
  // many frames, then stands still until the aircraft end the game, and leaves then.
  int frames = 3000;
  enum class End { kExit, kGameOver } end = End::kExit;
  std::optional<Ticket> ticket;
  // What stands for the renderer: its silhouettes, and how a frame is drawn into them.
  const Silhouette* silhouette = nullptr;
  std::function<void(const World&)> paint;
};

struct RandomRecording {
  Tape tape;
  // The game ended by its game over (and the player left at once).
  bool gameOver = false;
};

// Plays and records one game: keys held and let go at random, now and then a pause, a
// scene changed or the help box, frames 29 or 30 ms apart from a clock that starts
// anywhere; a leaderboard of others' names to start from, and at the end the new-record
// dialogue answered at random.
RandomRecording RecordRandomGame(const RandomGame& how);

}  // namespace torvane::testing
