// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_verify.h"

#include <cstdio>

#include "app/without_display.h"
#include "render/window_font.h"
#include "replay/verify_replay.h"

namespace torvane {

// The check gets the window font, standard output and standard error, and its return passes
// through RunWithoutDisplay as the exit status.
int RunVerify(char** argv, const QString& path) {
  return RunWithoutDisplay(argv,
                           [&path] { return VerifyReplay(path, WindowFont(), stdout, stderr); });
}

}  // namespace torvane
