// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "game/high_score.h"
#include "game/texts.h"
#include "leaving.h"

namespace torvane {
namespace {

using testing::ExpectEntry;
using testing::Leaving;

// A box's text as the game words it, with its number filled in.
std::string Text(const char* source, int number) {
  // Puts the number into the translated text and converts it to std::string, so it compares
  // directly with the recorded box title or text.
  return texts::Tr(source).arg(number).toStdString();
}

// Pairs a gtest fixture with Leaving, so each test gets a fresh world and fresh recording
// services.
struct LeaderboardFixture : ::testing::Test, Leaving {};

// ---- The place a score earns ----

struct PlaceCase {
  const char* name;
  bool full;  // 1000, 900, ..., 100; else ten empty entries
  int32_t score;
  // The 1-based place named in the question box's title.
  int place;  // 0: no dialogue at all
};

class Place : public LeaderboardFixture, public ::testing::WithParamInterface<PlaceCase> {};

// Every case answers No. The only difference between cases is whether the question appears and
// which place it names. The table, the exit flag and the outside events must come through
// untouched either way.
TEST_P(Place, IsTheFirstEntryTheScoreStrictlyBeats) {
  const PlaceCase& c = GetParam();
  if (c.full) FillTable();
  w.Score = c.score;
  // A copy of all entries, taken to show after Check that a No left every entry as it was.
  const ScoreTable before = w.Scores;
  dialogs.yesNoAnswers = {false};
  Check();
  if (c.place == 0) {
    EXPECT_TRUE(dialogs.boxes.empty());
  } else {
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "yesno");
    EXPECT_EQ(dialogs.boxes[0].title, Text(texts::kRecordTitle, c.place));
  }
  // Without a Yes nothing changes, whatever the place.
  for (int k = 1; k <= 10; ++k)
    ExpectEntry(w.Scores[k], before[k].Name, before[k].Points, before[k].Date);
  EXPECT_FALSE(w.ExitPending);
  EXPECT_TRUE(outside.events.empty());
}

// The comparison is strict. With the filled table, 700 ties entry 4 and lands at 5, and 100 ties
// the last entry and earns nothing. An empty table still rejects -5, because its entries hold 0
// points, as shown by the empty-table test where entries 2 to 10 read as 0. A score of 0 never
// asks, whatever the table holds.
INSTANTIATE_TEST_SUITE_P(
    Scores, Place,
    ::testing::Values(PlaceCase{"ZeroNeverAsks", false, 0, 0},
                      PlaceCase{"AnyPositiveScoreTopsAnEmptyTable", false, 1, 1},
                      PlaceCase{"NegativeScoreBeatsNoEmptyEntry", false, -5, 0},
                      PlaceCase{"AboveTheBest", true, 1001, 1},
                      PlaceCase{"EqualToEntryFourGoesBelowIt", true, 700, 5},
                      PlaceCase{"BetweenFourAndFive", true, 650, 5},
                      PlaceCase{"JustAboveTheLast", true, 101, 10},
                      PlaceCase{"EqualToTheLast", true, 100, 0},
                      PlaceCase{"BelowEveryEntry", true, 99, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With every entry at -10, a score of 0 is still not asked about. A score of -5 beats -10 only
// under a signed comparison, so it takes place 1, and the question shows the negative number.
TEST_F(LeaderboardFixture, ComparisonIsSignedForNegativePointsFromADamagedFile) {
  for (auto& e : w.Scores) e.Points = -10;
  w.Score = 0;  // beats them all, yet a score of 0 never asks
  Check();
  EXPECT_TRUE(dialogs.boxes.empty());

  // The second Check reuses the same world; the first Check asked nothing, so the table is still
  // all -10.
  w.Score = -5;
  dialogs.yesNoAnswers = {false};
  Check();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].title, Text(texts::kRecordTitle, 1));
  EXPECT_EQ(dialogs.boxes[0].text, Text(texts::kRecordQuestion, -5));
}

// ---- The dialogue after Yes ----

TEST_F(LeaderboardFixture, YesMovesTheLowerEntriesDownAndFillsThePlace) {
  FillTable();
  // 650 falls between entry 4 (700) and entry 5 (600), so it takes place 5.
  w.Score = 650;
  EnterRecord();
  Check();

  ASSERT_EQ(Kinds(), (std::vector<std::string>{"yesno", "text"}));
  EXPECT_EQ(dialogs.boxes[0].title, Text(texts::kRecordTitle, 5));
  EXPECT_EQ(dialogs.boxes[0].text, Text(texts::kRecordQuestion, 650));
  EXPECT_EQ(dialogs.boxes[1].title, "New HighScore: 5. place!");
  EXPECT_EQ(dialogs.boxes[1].text, "Please input your name (Max 16 characters)");

  for (int k = 1; k <= 4; ++k)
    ExpectEntry(w.Scores[k], QStringLiteral("P%1").arg(k), 1100 - 100 * k,
                QStringLiteral("d%1").arg(k));
  ExpectEntry(w.Scores[5], "Ann", 650, "2024/3/5");
  // Old entry k-1 now sits at k: its points 1100 - 100(k-1) equal 1200 - 100k. The former tenth
  // entry of 100 points is dropped.
  for (int k = 6; k <= 10; ++k)  // the old entry 10 is gone
    ExpectEntry(w.Scores[k], QStringLiteral("P%1").arg(k - 1), 1200 - 100 * k,
                QStringLiteral("d%1").arg(k - 1));

  // Accepting a record notifies the outside world once with "show" and leaves an exit pending.
  EXPECT_EQ(outside.events, (std::vector<std::string>{"show"}));
  EXPECT_TRUE(w.ExitPending);
  EXPECT_FALSE(w.Paused);  // pausing is the caller's business
}

TEST_F(LeaderboardFixture, FirstEntryOfAnEmptyTable) {
  w.Score = 30;
  EnterRecord();
  Check();
  ExpectEntry(w.Scores[1], "Ann", 30, "2024/3/5");
  // Nothing moves down into an empty table; the other entries keep their empty names, zero points
  // and empty dates.
  for (int k = 2; k <= 10; ++k) ExpectEntry(w.Scores[k], "", 0, "");
}

// 150 beats only the last entry (100), so it replaces entry 10 with nothing shifted.
TEST_F(LeaderboardFixture, PlaceTenIsOverwrittenAndNothingMoves) {
  FillTable();
  w.Score = 150;
  EnterRecord();
  Check();
  EXPECT_EQ(dialogs.boxes[1].title, "New HighScore: 10. place!");
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(w.Scores[k].Points, 1100 - 100 * k);
  ExpectEntry(w.Scores[10], "Ann", 150, "2024/3/5");
}

struct NameCase {
  const char* name;
  std::vector<std::optional<QString>> answers;  // the last one is accepted
};

class NameDialog : public LeaderboardFixture, public ::testing::WithParamInterface<NameCase> {};

// A score of 10 on the empty table always earns place 1. Each rejected answer reopens the name
// box, so there is one text box per scripted answer after the single yes/no box. Only the last
// answer is stored, unchanged.
TEST_P(NameDialog, RepeatsUntilTheAnswerHasOneToSixteenCharacters) {
  const auto& answers = GetParam().answers;
  w.Score = 10;
  dialogs.yesNoAnswers = {true};
  dialogs.textAnswers.assign(answers.begin(), answers.end());
  Check();
  ASSERT_EQ(dialogs.boxes.size(), 1 + answers.size());
  for (size_t i = 1; i < dialogs.boxes.size(); ++i) {
    EXPECT_EQ(dialogs.boxes[i].kind, "text");
    EXPECT_EQ(dialogs.boxes[i].title, "New HighScore: 1. place!");
  }
  EXPECT_EQ(w.Scores[1].Name, *answers.back());  // exactly as typed
  EXPECT_TRUE(w.ExitPending);
}

// k16 has exactly sixteen characters, the longest accepted; k17 has one more and is refused.
const QString k16 = QStringLiteral("abcdefghijklmnop");
const QString k17 = QStringLiteral("abcdefghijklmnopq");

// A cancel (nullopt) and an empty string are both refused and asked again. Names made only of
// spaces, or padded with them, are kept as typed, since they still hold one to sixteen characters.
INSTANTIATE_TEST_SUITE_P(
    Answers, NameDialog,
    ::testing::Values(
        NameCase{"SixteenCharactersAtOnce", {k16}}, NameCase{"SeventeenComeBack", {k17, k16}},
        NameCase{"CancelAndEmptyComeBack", {std::nullopt, QString(), std::nullopt, "Z"}},
        NameCase{"SpacesOnlyKeptAsTyped", {QStringLiteral("   ")}},
        NameCase{"SpacesAroundKept", {QStringLiteral(" Li Lei ")}},
        // Characters are counted, not bytes: sixteen Chinese ones pass, seventeen do not.
        NameCase{"ChineseCountedByCharacter",
                 {QStringLiteral("一二三四五六七八九十一二三四五六七"),
                  QStringLiteral("一二三四五六七八九十一二三四五六")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A No with a score above every entry still shows only the question; the table, the exit flag and
// the outside events stay as they were.
TEST_F(LeaderboardFixture, NoChangesNothing) {
  FillTable();
  w.Score = 5000;
  dialogs.yesNoAnswers = {false};
  Check();
  EXPECT_EQ(Kinds(), std::vector<std::string>{"yesno"});
  EXPECT_EQ(w.Scores[1].Name, QStringLiteral("P1"));
  EXPECT_EQ(w.Scores[10].Points, 100);
  EXPECT_FALSE(w.ExitPending);
  EXPECT_TRUE(outside.events.empty());
}

}  // namespace
}  // namespace torvane
