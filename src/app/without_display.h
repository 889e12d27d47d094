// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace torvane {

// Runs `work` under a Qt application that needs no display, no bus and no session: Qt's
// offscreen window system, whatever the environment or the command line names, and only
// Qt's critical messages on standard error, as the program tells a problem. Returns what
// `work` returns.
int RunWithoutDisplay(char** argv, const std::function<int()>& work);

}  // namespace torvane
