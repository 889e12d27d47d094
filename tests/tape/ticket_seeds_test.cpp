// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/ticket_seeds.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/random_game.h"
#include "support/scripted_play.h"

// A ticket's seed and the re-seeds of the game dealt from it, as the game and the server
// both derive them.

namespace torvane {
namespace {

// Checks the exact first three outputs from seed 0, each a 64-bit value reduced to 32 bits by
// xoring its high and low halves, so any change to the derivation fails here.
TEST(TicketSeeds, AreSplitMix64FromTheTicketSeedFoldedTo32Bits) {
  // SplitMix64 from 0 gives e220a8397b1dcdaf, 6e789e6aa1b965f4, 06c45d188009454f: each
  // folded, high half xor low half.
  TicketSeeds zero(0);
  EXPECT_EQ(zero.NextSeed(), 0xe220a839u ^ 0x7b1dcdafu);
  EXPECT_EQ(zero.NextSeed(), 0x6e789e6au ^ 0xa1b965f4u);
  EXPECT_EQ(zero.NextSeed(), 0x06c45d18u ^ 0x8009454fu);
  // The same function for any seed: the game's and the server's never part.
  TicketSeeds a(0x0123456789abcdefull);
  // SequenceSeeds is built from the same 64-bit seed; the loop stops at the first step where the
  // two streams differ and reports that step's index.
  SequenceSeeds b(0x0123456789abcdefull);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.NextSeed(), b.NextSeed()) << i;
  // Neighbouring ticket seeds must give different first re-seeds, which shows the ticket's seed
  // reaches the output.
  EXPECT_NE(TicketSeeds(1).NextSeed(), TicketSeeds(2).NextSeed());
}

TEST(TicketSeeds, ASeedIsSixteenHexDigitsInEitherCase) {
  // ParseTicketSeed returns an optional that is empty for any input it refuses.
  EXPECT_EQ(ParseTicketSeed(u"0123456789abcdef"), 0x0123456789abcdefull);
  EXPECT_EQ(ParseTicketSeed(u"FFFFFFFFFFFFFFFF"), ~0ull);
  EXPECT_EQ(ParseTicketSeed(u"0000000000000000"), 0ull);
  // Formatting always pads to sixteen lower-case digits: 0xABC becomes thirteen zeros followed by
  // "abc".
  EXPECT_EQ(FormatTicketSeed(0xABCull), QStringLiteral("0000000000000abc"));
  EXPECT_EQ(ParseTicketSeed(FormatTicketSeed(0xfedcba9876543210ull)), 0xfedcba9876543210ull);
  // Refused inputs include empty, fifteen and seventeen digits, a 0x prefix, a non-hex letter, a
  // leading space or minus sign, and a full-width digit that is not ASCII.
  for (const char16_t* bad :
       {u"", u"0123456789abcde", u"0123456789abcdef0", u"0x23456789abcdef", u"0123456789abcdeg",
        u" 123456789abcdef", u"-123456789abcdef", u"０123456789abcdef"}) {
    SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
    EXPECT_FALSE(ParseTicketSeed(QStringView(bad)));
  }
}

// The limits are one character up to kMaxTicketIdLength characters, with every character a
// lower-case hex digit.
TEST(TicketSeeds, ATicketIdIsUpToSixtyFourLowerCaseHexDigits) {
  EXPECT_TRUE(IsTicketId(u"0"));
  EXPECT_TRUE(IsTicketId(u"9f2c04e1b7a3d655"));
  EXPECT_TRUE(IsTicketId(QString(kMaxTicketIdLength, QChar('a'))));
  EXPECT_FALSE(IsTicketId(QString(kMaxTicketIdLength + 1, QChar('a'))));
  // Refused ids include upper case, path characters, a space, a percent escape, a newline and a
  // full-width letter.
  for (const char16_t* bad : {u"", u"9F2C", u"../x", u"ab cd", u"ab%20", u"ab\ncd", u"ｆ"}) {
    SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
    EXPECT_FALSE(IsTicketId(QStringView(bad)));
  }
}

// Builds a tape that holds only the given seeds. Each seed is a Seed event that follows a FrameGap
// event on the same frame, at frames 0, 50, 100 and so on.
Tape WithSeeds(const std::vector<uint32_t>& seeds) {
  Tape tape;
  int32_t frame = 0;
  for (uint32_t s : seeds) {
    tape.events.push_back({frame, TapeKind::FrameGap, 29});
    // The event's operand is int32_t, so each unsigned seed is cast to fit it.
    tape.events.push_back({frame, TapeKind::Seed, static_cast<int32_t>(s)});
    frame += 50;
  }
  return tape;
}

// The cases show the rule: the tape's Seed events must equal the ticket's own seeds in order. The
// first seed alone passes, but a wrong ticket, a swap, a skipped seed or one flipped bit fails.
TEST(TicketSeeds, ATapeFollowsItsTicketOnlyWithTheTicketsSeedsInOrder) {
  TicketSeeds ticket(77);
  const uint32_t s1 = ticket.NextSeed(), s2 = ticket.NextSeed(), s3 = ticket.NextSeed();
  EXPECT_TRUE(SeedsFollow(WithSeeds({s1, s2, s3}), 77));
  EXPECT_TRUE(SeedsFollow(WithSeeds({s1}), 77)) << "a game that reseeded once";
  EXPECT_FALSE(SeedsFollow(WithSeeds({s1, s2, s3}), 78)) << "another ticket";
  EXPECT_FALSE(SeedsFollow(WithSeeds({s2, s1, s3}), 77)) << "out of order";
  EXPECT_FALSE(SeedsFollow(WithSeeds({s1, s3}), 77)) << "one left out";
  EXPECT_FALSE(SeedsFollow(WithSeeds({s1, s2, s3 ^ 1u}), 77)) << "the last one changed";
}

TEST(TicketSeeds, AGameDealtFromATicketTakesItsSeedsAndNamesIt) {
  testing::FakeSilhouette picture;
  testing::RandomGame how;
  how.seed = 3;
  how.frames = 2500;
  how.silhouette = &picture;
  how.paint = [&picture](const World& w) { testing::PaintSilhouettes(w, picture); };
  // The ticket pairs the id that lands in the tape's header with the 64-bit seed its re-seeds come
  // from.
  how.ticket = Ticket{QStringLiteral("c0ffee"), 0x1122334455667788ull};
  const Tape ticketed = testing::RecordRandomGame(how).tape;
  EXPECT_EQ(ticketed.header.ticketId, QStringLiteral("c0ffee"));
  EXPECT_TRUE(SeedsFollow(ticketed, 0x1122334455667788ull));
  // A ticket seed that differs only in its lowest bit must already fail.
  EXPECT_FALSE(SeedsFollow(ticketed, 0x1122334455667789ull));
  int seeds = 0;
  for (const TapeEvent& e : ticketed.events) seeds += e.kind == TapeKind::Seed ? 1 : 0;
  // At least two Seed events are needed so that the check covers more than the first seed.
  EXPECT_GE(seeds, 2) << "the start-up's seed and the game's later ones";

  // Every other setting of `how` is kept, so the second game differs from the first only in having
  // no ticket.
  how.ticket.reset();
  const Tape free = testing::RecordRandomGame(how).tape;
  EXPECT_TRUE(free.header.ticketId.isEmpty());
  EXPECT_FALSE(SeedsFollow(free, 0x1122334455667788ull));
}

}  // namespace
}  // namespace torvane
