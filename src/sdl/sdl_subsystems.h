// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <mutex>

namespace torvane {

// SDL changes its subsystem counts and hints without a lock, and the sound worker and the
// game's thread both start and stop subsystems: each holds this lock while it does.
std::mutex& SdlLock();

// With SdlLock held: starts the subsystem `flag` (an SDL_INIT_* value) without SDL's signal
// handlers, so that Ctrl+C and SIGTERM stay the game's. False when SDL cannot start it.
bool StartSdlSubsystem(uint32_t flag);

}  // namespace torvane
