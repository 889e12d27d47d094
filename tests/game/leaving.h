// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/exit_path.h"
#include "game/high_score.h"
#include "support/fakes.h"

namespace torvane::testing {

// A world leaving through the exit path, with every outside service recorded.
struct Leaving {
  World w;
  RecordingDialogs dialogs;
  RecordingOutside outside;
  ExitPath exit{w, ExitSeams{dialogs, outside, outside, outside, outside}};

  // Entries 1..10 holding 1000, 900, ..., 100 points.
  void FillTable() {
    for (int k = 1; k <= 10; ++k)
      w.Scores[k] = {QStringLiteral("P%1").arg(k), 1100 - 100 * k, QStringLiteral("d%1").arg(k)};
  }
  void Check() { CheckHighScore(w, dialogs, outside, outside); }
  // Scripts a Yes to the question and `name` in the name box.
  void EnterRecord(const QString& name = QStringLiteral("Ann")) {
    dialogs.yesNoAnswers = {true};
    dialogs.textAnswers = {name};
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& b : dialogs.boxes) kinds.push_back(b.kind);
    return kinds;
  }
};

inline void ExpectEntry(const ScoreRec& e, const QString& name, int32_t points,
                        const QString& date) {
  EXPECT_EQ(e.Name, name);
  EXPECT_EQ(e.Points, points);
  EXPECT_EQ(e.Date, date);
}

}  // namespace torvane::testing
