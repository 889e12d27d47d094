// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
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

  // Runs with the finished replay's path (empty when none was written) once the game has
  // ended and the folder has let go of the games it no longer keeps.
  void OnFinished(std::function<void(const QString& path)> finished) {
    finished_ = std::move(finished);
  }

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
  std::function<void(const QString& path)> finished_;
};

}  // namespace torvane
