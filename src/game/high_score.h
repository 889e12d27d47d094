#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// The leaderboard window as the new-record dialogue sees it.
class LeaderboardView {
 public:
  virtual ~LeaderboardView() = default;
  // Shows the window without waiting for it, over the main window, and activates it.
  virtual void ShowLeaderboard() = 0;
};

// Today's date as a new leaderboard entry records it.
class DateSource {
 public:
  virtual ~DateSource() = default;
  virtual QString Today() = 0;
};

// The date in the locale's short format; the ISO form (yyyy-MM-dd) when the short form
// would not fit the 16 bytes a date record holds.
QString RecordDate(const QLocale& locale, QDate date);

// The system's short date of today.
class SystemDate : public DateSource {
 public:
  QString Today() override { return RecordDate(QLocale::system(), QDate::currentDate()); }
};

// The most characters a name may have.
inline constexpr int kMaxNameLength = 16;

// The new-record dialogue on the way out: offers the place the score earns, takes the
// player's name, inserts the entry, shows the leaderboard and sets ExitPending.
void CheckHighScore(World& w, Dialogs& dialogs, DateSource& date, LeaderboardView& board);

}  // namespace torvane
