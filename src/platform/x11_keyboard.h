#pragma once

#include <optional>

#include "platform/key_state.h"

namespace torvane {

// Which of the game's keys the X server says are held now; std::nullopt when the
// program does not run on X11 or the server does not answer.
std::optional<HeldKeys> ReadX11HeldKeys();

}  // namespace torvane
