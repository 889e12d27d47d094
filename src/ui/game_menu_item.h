// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QAction;
class QMainWindow;

namespace torvane {

// A new item of the window's game menu, above its exit: null where the window has none.
QAction* AddGameMenuItem(QMainWindow& window, const QString& text, const QString& objectName);

}  // namespace torvane
