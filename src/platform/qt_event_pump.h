// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>

#include "game/seams.h"

namespace torvane {

// Delivers window events for the frame loop. The waits sleep in the window system
// until an event arrives or a precise timer marks the frame's deadline.
class QtEventPump : public EventPump {
 public:
  QtEventPump();
  void ProcessPending() override;
  void WaitForEvents(int timeoutMs) override;

 private:
  QTimer deadline_;
};

}  // namespace torvane
