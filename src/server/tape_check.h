// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace torvane {

// What the server learns from a tape by playing it itself: nothing the client says about
// the game is believed.
struct TapeCheck {
  bool ok = false;
  // When refused: a short code for machines and the metrics, and one readable sentence.
  std::string code;
  QString reason;
  int32_t rulesVersion = 0;
  int32_t score = 0;
  int32_t frames = 0;
  // How long the game lasted as recorded, in ms.
  int64_t playMs = 0;
  // The ticket the tape was played under, as 32 hex digits; empty for none.
  QByteArray ticketId;
  // The bytes to keep and publish: the tape with the other people's names and dates of its
  // leaderboard blanked.
  QByteArray stored;
};

// The ticket a tape names, read from its header without playing it; empty for none or for
// a tape that cannot be read.
QByteArray TicketOfTape(QByteArrayView bytes);

// Checks a tape from its bytes as --verify does, its size and frame count before anything
// is played; with `ticketSeed`, also that its seeds follow from that ticket's. Needs a
// QGuiApplication; safe on any thread.
TapeCheck CheckTape(QByteArrayView bytes, std::optional<uint64_t> ticketSeed);

}  // namespace torvane
