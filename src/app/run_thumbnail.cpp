#include "app/run_thumbnail.h"

#include <cstdio>

#include "app/without_display.h"
#include "render/window_font.h"
#include "replay/replay_thumbnail.h"

namespace torvane {

int RunThumbnail(char** argv, const ThumbnailRequest& request) {
  return RunWithoutDisplay(argv, [&request] {
    return WriteReplayThumbnail(request.replay, request.picture, request.size, WindowFont(),
                                stderr);
  });
}

}  // namespace torvane
