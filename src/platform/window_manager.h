// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// Whether something sizes and places the program's windows on request, as a window
// manager or a Wayland compositor does. A bare X server has none: a window asked to go
// full screen keeps its size there unless the program gives it the screen itself.
bool WindowManagerRuns();

}  // namespace torvane
