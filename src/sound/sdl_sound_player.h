#pragma once

#include <QString>

#include "sound/async_cue_player.h"

namespace torvane {

// The game's sound: `PlaySnd(name)` plays <programDir>/<name>.wav on SDL's audio device
// and returns at once. Any failure (no file, a bad file, no device, no sound server) is
// silence.
class SdlSoundPlayer : public AsyncCuePlayer {
 public:
  explicit SdlSoundPlayer(const QString& programDir);
};

}  // namespace torvane
