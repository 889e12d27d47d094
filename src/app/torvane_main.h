// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// The program: reads the command line and runs the mode it asks for (play, replay or
// verify), each wiring the layers it needs.
int RunTorvane(int argc, char** argv);

}  // namespace torvane
