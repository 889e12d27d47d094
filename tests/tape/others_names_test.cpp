// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/others_names.h"

#include <gtest/gtest.h>

#include "tape/world_hash.h"

// What a tape shown to the world keeps of the leaderboard it started from.

namespace torvane {
namespace {

// There are three entries, with a Latin name, a Chinese name and a markup-like name. Places after
// 3 keep their default values.
ScoreTable NamedTable() {
  ScoreTable t;
  t[1] = {QStringLiteral("Ann Lee"), 1200, QStringLiteral("2026/12/1")};
  t[2] = {QStringLiteral("李雷"), 900, QStringLiteral("2026/11/30")};
  t[3] = {QStringLiteral("<script>"), 5, QStringLiteral("2026/1/2")};
  return t;
}

TEST(OthersNames, EveryNameAndDateIsBlankedAndEveryPointKept) {
  TapeHeader header;
  header.scores = NamedTable();
  header.ticketId = QStringLiteral("ab12");
  header.recorded = QStringLiteral("2026-12-13T00:00:00Z");
  BlankOthersNames(header);
  // Every place up to kLast is checked, the default ones included.
  for (int i = 1; i <= ScoreTable::kLast; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(header.scores[i].Name.isEmpty());
    EXPECT_TRUE(header.scores[i].Date.isEmpty());
    EXPECT_EQ(header.scores[i].Points, NamedTable()[i].Points);
  }
  // Only the scores change: the ticket id and the recording time come through as they were.
  EXPECT_EQ(header.ticketId, QStringLiteral("ab12"));
  EXPECT_EQ(header.recorded, QStringLiteral("2026-12-13T00:00:00Z"));
}

TEST(OthersNames, TheWorldsHashLeavesNamesAndDatesOutAndTakesThePoints) {
  World named;
  named.Scores = NamedTable();
  World blanked = named;
  TapeHeader header;
  header.scores = named.Scores;
  BlankOthersNames(header);
  blanked.Scores = header.scores;
  // Equal hashes show that names and dates are outside the checkpoint hash, so a blanked tape
  // still matches its recorded checkpoints. Changing a single points value must change the hash.
  EXPECT_EQ(TakeCheckpoint(9, named, {}).hash, TakeCheckpoint(9, blanked, {}).hash);
  World otherPoints = named;
  otherPoints.Scores[3].Points = 6;
  EXPECT_NE(TakeCheckpoint(9, named, {}).hash, TakeCheckpoint(9, otherPoints, {}).hash);
}

}  // namespace
}  // namespace torvane
