// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

class MainWindow;

// A replay file dropped on `window` plays in a window of its own, speaking `language`, as
// "Watch this game" plays one; anything else dropped is refused.
void OpenDroppedReplays(MainWindow& window, const QString& language);

}  // namespace torvane
