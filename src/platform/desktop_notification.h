// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

// Shows a notification through the desktop's notification service on the session bus
// (org.freedesktop.Notifications). Without a bus or a service nothing happens. A process
// that ends right after gives the service up to `waitMs` to take it; 0 never waits.
void NotifyDesktop(const QString& summary, const QString& body, int waitMs = 0);

}  // namespace torvane
