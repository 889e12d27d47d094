// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "game/seams.h"
#include "game/world.h"
#include "store/replay_file.h"
#include "store/replay_library.h"
#include "tape/tape.h"
#include "tape/tape_recorder.h"
#include "tape/ticket_seeds.h"

namespace torvane {

// The header a recording starts with: this build's versions, the language it speaks,
// when it started and the ticket of a ranked game.
TapeHeader NewTapeHeader(const QString& language, const QDateTime& started,
                         const QString& ticketId = {});

// A game's recording: its tape, the file it goes to and the folder that keeps it. Every
// game is recorded; the file is opened once the leaderboard's folder is known, and a
// recording that cannot be written is dropped while the game plays on. When the game
// ends, the folder lets go of the games it no longer keeps. A player may keep nothing: the
// game is then written nowhere and the folder is left as it is.
class GameRecording {
 public:
  enum class Keep { kReplay, kNothing };

  // `clock` times the window's commands within their frame. A game dealt from `ticket`
  // names it in the header and takes its seeds from it.
  GameRecording(Clock& clock, const QString& language, Keep keep = Keep::kReplay,
                QDateTime started = QDateTime::currentDateTimeUtc(),
                const std::optional<Ticket>& ticket = std::nullopt);

  TapeRecorder& Recorder() { return recorder_; }
  // The ticket's seeds, which the game must take; null without a ticket.
  SeedSource* SeedsOfTicket() { return ticketSeeds_ ? &*ticketSeeds_ : nullptr; }

  // The leaderboard lies in `scoreDir`: the game's replay goes into the replays folder
  // there.
  void OpenBeside(const QString& scoreDir);

  // The replay of the game that made `entry`, or empty.
  QString GameOf(const ScoreRec& entry) const;

 private:
  QDateTime started_;
  Keep keep_;
  std::optional<ReplayLibrary> library_;
  ReplayFileSink file_;
  DiscardedTape discarded_;
  TapeRecorder recorder_;
  std::optional<TicketSeeds> ticketSeeds_;
};

}  // namespace torvane
