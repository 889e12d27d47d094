// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/high_score.h"

#include "game/texts.h"

namespace torvane {

namespace {

// The place the score earns: the first entry it beats, or 0.
int PlaceFor(const ScoreTable& scores, int32_t score) {
  // The comparison is strict, so a tie stays below the existing entry. With 800, 500 and 300 in
  // places 1 to 3, a score of 500 earns place 3.
  for (int i = 1; i <= ScoreTable::kLast; ++i)
    if (score > scores[i].Points) return i;
  return 0;
}

QString AskName(Dialogs& dialogs, int place) {
  const QString title = QString::fromUtf8(texts::kNameTitle).arg(place);
  const QString prompt = QString::fromUtf8(texts::kNamePrompt);
  // A cancelled, empty or over-long answer just asks again, so there is no way out without a valid
  // name.
  for (;;) {
    const std::optional<QString> answer = dialogs.AskText(title, prompt);
    if (answer && !answer->isEmpty() && answer->size() <= kMaxNameLength) return *answer;
  }
}

}  // namespace

void CheckHighScore(World& w, Dialogs& dialogs, DateSource& date, LeaderboardView& board) {
  if (w.Score == 0) return;
  const int place = PlaceFor(w.Scores, w.Score);
  if (place == 0) return;

  const QString title = texts::Tr(texts::kRecordTitle).arg(place);
  const QString text = texts::Tr(texts::kRecordQuestion).arg(w.Score);
  // If the player declines, the table stays as it was and ExitPending is not set.
  if (!dialogs.AskYesNo(title, text)) return;

  // Entries move down one place from the bottom up, and the old last entry is dropped. The slot at
  // `place` keeps its old values until the three fields below overwrite it.
  for (int j = ScoreTable::kLast; j > place; --j) w.Scores[j] = w.Scores[j - 1];
  const QString name = AskName(dialogs, place);
  ScoreRec& entry = w.Scores[place];
  entry.Date = date.Today();
  entry.Name = name;
  entry.Points = w.Score;

  board.ShowLeaderboard();
  w.ExitPending = true;
}

}  // namespace torvane
