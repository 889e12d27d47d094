// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/ticket_seeds.h"

namespace torvane {
namespace {

// Gives 0 to 15, or -1 for anything else. Upper case counts only when asked, so ticket ids accept
// lower case alone.
int HexDigit(QChar c, bool upperToo) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (upperToo && u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

std::optional<uint64_t> ParseTicketSeed(QStringView hex) {
  // Exactly 16 digits, each shifted in by 4 bits, fill 64 bits without overflow:
  // "00000000000000ff" gives 255.
  if (hex.size() != kTicketSeedDigits) return std::nullopt;
  uint64_t seed = 0;
  for (QChar c : hex) {
    const int d = HexDigit(c, true);
    if (d < 0) return std::nullopt;
    seed = seed << 4 | static_cast<uint64_t>(d);
  }
  return seed;
}

QString FormatTicketSeed(uint64_t seed) {
  // The value is padded with zeros to 16 digits, in lower case.
  return QStringLiteral("%1").arg(seed, kTicketSeedDigits, 16, QLatin1Char('0'));
}

bool IsTicketId(QStringView id) {
  if (id.isEmpty() || id.size() > kMaxTicketIdLength) return false;
  for (QChar c : id)
    if (HexDigit(c, false) < 0) return false;
  return true;
}

bool SeedsFollow(const Tape& tape, uint64_t ticketSeed) {
  // Seed events are checked in order against the ticket's sequence. A tape with no seed events
  // follows any ticket.
  TicketSeeds seeds(ticketSeed);
  for (const TapeEvent& e : tape.events)
    if (e.kind == TapeKind::Seed && static_cast<uint32_t>(e.value) != seeds.NextSeed())
      return false;
  return true;
}

}  // namespace torvane
