// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/command_line.h"

namespace torvane {

// Writes the picture of a replay that `request` asks for with no display at all, as a file
// manager's thumbnailer runs it (in a sandbox: no display, bus, network or writable home),
// and returns the exit status.
int RunThumbnail(char** argv, const ThumbnailRequest& request);

}  // namespace torvane
