// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QWidget>

namespace torvane {

bool ProgramPlacesWindows() {
  // Qt's Wayland platform names all begin with "wayland", so each of them counts; xcb and other
  // platforms place their own windows.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void PlaceWindow(QWidget& window, const QPoint& topLeft) {
  if (ProgramPlacesWindows()) window.move(topLeft);
}

}  // namespace torvane
