// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt_event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace torvane {

// A precise single-shot timer keeps a frame deadline from drifting.
QtEventPump::QtEventPump() {
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
}

void QtEventPump::ProcessPending() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The timer's expiry is an event, so it wakes the blocking processEvents. A negative timeout waits
// with no deadline, and the stop keeps an old deadline from waking a later wait.
void QtEventPump::WaitForEvents(int timeoutMs) {
  if (timeoutMs >= 0) deadline_.start(timeoutMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  deadline_.stop();
}

}  // namespace torvane
