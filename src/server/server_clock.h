// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

namespace torvane {

// The server's wall clock in ms since the epoch, UTC. Tickets expire, weeks turn and rate
// limits refill by it. A test sets it through a file named by TORVANE_SERVER_TEST_CLOCK
// holding the time in ms, read again at every question, so that a day or a week passes at
// once.
class ServerClock {
 public:
  ServerClock();
  int64_t NowMs() const;

 private:
  QString testFile_;
};

// Monday 00:00 UTC of the week holding `ms`, in ms.
int64_t WeekStartMs(int64_t ms);
// "2026-12-14T10:42:41Z".
QString IsoTime(int64_t ms);
// "2026-12-14".
QString IsoDate(int64_t ms);

}  // namespace torvane
