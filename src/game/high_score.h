#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// The date in the locale's short format; the ISO form (yyyy-MM-dd) when the short form
// would not fit the 16 bytes a date record holds.
QString RecordDate(const QLocale& locale, QDate date);

// The most characters a name may have.
inline constexpr int kMaxNameLength = 16;

// The new-record dialogue on the way out: offers the place the score earns, takes the
// player's name, inserts the entry, shows the leaderboard and sets ExitPending.
void CheckHighScore(World& w, Dialogs& dialogs, DateSource& date, LeaderboardView& board);

}  // namespace torvane
