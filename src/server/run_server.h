// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// torvane-server's whole run: its command line, then serving until SIGTERM, or a backup or a
// restore. Returns the exit status.
int RunServer(int argc, char** argv);

}  // namespace torvane
