// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "game/seams.h"
#include "game/seeded_random.h"
#include "tape/tape.h"

namespace torvane {

// A ranked game is dealt from a ticket the leaderboard server issued: every re-seed of the
// game follows from the ticket's seed, so the server knows the game's seeds before it is
// played and no seed can be picked afterwards. The game and the server derive them here.

// A ticket's seed is 64 bits, written as 16 hexadecimal digits.
inline constexpr int kTicketSeedDigits = 16;
// A ticket's id is the server's: 1 to 64 lower-case hexadecimal digits.
inline constexpr int kMaxTicketIdLength = 64;

struct Ticket {
  QString id;
  uint64_t seed = 0;
};

// The seed a ticket carries as text, in either case; none for anything else.
std::optional<uint64_t> ParseTicketSeed(QStringView hex);
// Lower case, 16 digits.
QString FormatTicketSeed(uint64_t seed);
// Whether `id` has a ticket id's form.
bool IsTicketId(QStringView id);

// The re-seeds of one game played on a ticket with seed `seed`, in order.
class TicketSeeds : public SeedSource {
 public:
  explicit TicketSeeds(uint64_t seed) : sequence_(seed) {}
  uint32_t NextSeed() override { return sequence_.NextSeed(); }

 private:
  SequenceSeeds sequence_;
};

// Whether the tape's re-seeds (its seed events, in order) are the ticket's.
bool SeedsFollow(const Tape& tape, uint64_t ticketSeed);

}  // namespace torvane
