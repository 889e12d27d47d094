// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>

class QWidget;

namespace torvane {

// Whether the window system lets a program place its own top-level windows. Wayland
// does not: the compositor decides where a window opens.
bool ProgramPlacesWindows();

// Moves a top-level window to `topLeft` where the program may place it; else leaves the
// placing to the compositor.
void PlaceWindow(QWidget& window, const QPoint& topLeft);

}  // namespace torvane
