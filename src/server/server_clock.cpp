// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/server_clock.h"

#include <QDateTime>
#include <QFile>
#include <chrono>

namespace torvane {

ServerClock::ServerClock() : testFile_(qEnvironmentVariable("TORVANE_SERVER_TEST_CLOCK")) {}

int64_t ServerClock::NowMs() const {
  if (!testFile_.isEmpty()) {
    QFile file(testFile_);
    bool ok = false;
    if (file.open(QIODevice::ReadOnly)) {
      const int64_t ms = file.read(32).trimmed().toLongLong(&ok);
      if (ok) return ms;
    }
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t WeekStartMs(int64_t ms) {
  constexpr int64_t kDay = 86'400'000;
  // Day 0 of the epoch was a Thursday: Monday is three days on.
  const int64_t day = ms >= 0 ? ms / kDay : (ms - kDay + 1) / kDay;
  const int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
  return (day - sinceMonday) * kDay;
}

QString IsoTime(int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QString IsoDate(int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace torvane
