// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/sound_stream.h"

#include <cstdlib>

namespace torvane {

void DescribeSoundStream(const char* iconName) {
  // SDL 2.26 has no hint for the icon, and gives its role hint to PipeWire only; libpulse
  // adds PULSE_PROP_<key> variables to what it tells the server about the program. What
  // the player set stays.
  setenv("PULSE_PROP_application.icon_name", iconName, 0);
  setenv("PULSE_PROP_media.role", kSoundStreamRole, 0);
}

}  // namespace torvane
