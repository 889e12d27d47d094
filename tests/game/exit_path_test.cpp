// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "leaving.h"

namespace torvane {
namespace {

using testing::ExpectEntry;
using testing::Leaving;

struct ExitPathTest : ::testing::Test, Leaving {};

struct ExitCase {
  const char* name;
  // `act` drives a fresh Leaving; `events` and `dialogs` are the expected logs, and the last two
  // fields are the expected final ExitPending and Paused.
  std::function<void(Leaving&)> act;
  std::vector<std::string> events;
  std::vector<std::string> dialogs;
  bool exitPending;
  bool paused;
};

// Leaves with a new record, so the leaderboard window is open on the way out.
void LeaveWithRecord(Leaving& f) {
  f.w.Score = 40;
  f.EnterRecord();
  f.exit.Leave();
  f.outside.events.clear();
  f.dialogs.boxes.clear();
}

// A score of 40 brings up the yes/no box, while the default score saves and ends at once. Once the
// way out is pending, a further Leave only sets the pause again, and once the game has ended,
// later commands add nothing.
const ExitCase kExitCases[] = {
    {"NoRecordSavesAndEnds", [](Leaving& f) { f.exit.Leave(); }, {"save", "end"}, {}, false, true},
    {"DeclinedRecordSavesAndEnds",
     [](Leaving& f) {
       f.w.Score = 40;
       f.dialogs.yesNoAnswers = {false};
       f.exit.Leave();
     },
     {"save", "end"},
     {"yesno"},
     false,
     true},
    {"RecordShowsTheWindowAndWaits",
     [](Leaving& f) {
       f.w.Score = 40;
       f.EnterRecord();
       f.exit.Leave();
     },
     {"show"},
     {"yesno", "text"},
     true,
     true},
    {"SecondExitOnlyKeepsThePause",
     [](Leaving& f) {
       LeaveWithRecord(f);
       f.w.Paused = false;
       f.exit.Leave();
     },
     {},
     {},
     true,
     true},
    {"WindowCloseOnTheWayOutSavesAndEnds",
     [](Leaving& f) {
       LeaveWithRecord(f);
       // Closing the leaderboard while an exit is pending finishes it: save, then end.
       f.exit.CloseLeaderboard();
     },
     {"save", "end"},
     {},
     true,
     true},
    {"WindowCloseDuringPlayResumes",
     [](Leaving& f) {
       // During play, closing the leaderboard hides it and clears the pause it set.
       f.w.Paused = true;
       f.exit.CloseLeaderboard();
     },
     {"hide"},
     {},
     false,
     false},
    {"LeaderboardDuringPlayPauses",
     [](Leaving& f) { f.exit.OpenLeaderboard(); },
     {"show"},
     {},
     false,
     true},
    {"CommandsQueuedBeforeTheEndDoNothing",
     [](Leaving& f) {
       f.exit.Leave();
       f.exit.Leave();
       f.exit.OpenLeaderboard();
       f.exit.CloseLeaderboard();
     },
     {"save", "end"},
     {},
     false,
     true},
    {"ASecondCloseOfTheRecordsWindowDoesNothing",
     [](Leaving& f) {
       LeaveWithRecord(f);
       f.exit.CloseLeaderboard();
       f.exit.CloseLeaderboard();
       f.exit.Leave();
     },
     {"save", "end"},
     {},
     true,
     true},
};

class ExitPathCases : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitPathCases, FollowsTheTable) {
  const ExitCase& c = GetParam();
  Leaving f;
  // Each case builds its own Leaving because the table is shared and const.
  c.act(f);
  EXPECT_EQ(f.outside.events, c.events);
  EXPECT_EQ(f.Kinds(), c.dialogs);
  EXPECT_EQ(f.w.ExitPending, c.exitPending);
  EXPECT_EQ(f.w.Paused, c.paused);
}

INSTANTIATE_TEST_SUITE_P(Exit, ExitPathCases, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table is saved only when the leaderboard closes, not when Leave is called.
TEST_F(ExitPathTest, TheSavedTableHoldsTheNewEntry) {
  FillTable();
  w.Score = 950;
  EnterRecord(QStringLiteral("新人"));
  exit.Leave();
  EXPECT_TRUE(outside.saved.empty());
  exit.CloseLeaderboard();
  ASSERT_EQ(outside.saved.size(), 1u);
  // The new entry takes index 2, and the entries below it move down one place, as P2 now at index
  // 3 shows.
  ExpectEntry(outside.saved[0][2], "新人", 950, "2024/3/5");
  ExpectEntry(outside.saved[0][3], "P2", 900, "d2");
  EXPECT_EQ(outside.saved[0][10].Name, "P9");
}

}  // namespace
}  // namespace torvane
