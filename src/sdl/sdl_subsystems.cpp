// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sdl/sdl_subsystems.h"

#include <SDL2/SDL.h>

namespace torvane {

std::mutex& SdlLock() {
  static std::mutex lock;
  return lock;
}

bool StartSdlSubsystem(uint32_t flag) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(flag) == 0;
}

}  // namespace torvane
