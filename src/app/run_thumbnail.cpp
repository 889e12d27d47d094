// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_thumbnail.h"

#include <cstdio>

#include "app/without_display.h"
#include "platform/runtime_folder.h"
#include "render/window_font.h"
#include "replay/replay_thumbnail.h"

namespace torvane {

int RunThumbnail(char** argv, const ThumbnailRequest& request) {
  // Runs before RunWithoutDisplay creates the Qt application and is given the picture's path. The
  // picture is then written with the window font, and its result becomes the exit status.
  KeepQtsRuntimeFolderOut(request.picture);
  return RunWithoutDisplay(argv, [&request] {
    return WriteReplayThumbnail(request.replay, request.picture, request.size, WindowFont(),
                                stderr);
  });
}

}  // namespace torvane
