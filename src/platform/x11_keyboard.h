// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/qt_key_poller.h"

struct xkb_state;

namespace torvane {

// Which of the game's keys the X server says are held now; std::nullopt when the
// program does not run on X11 or the server does not answer.
std::optional<HeldKeys> ReadX11HeldKeys();

// The game's keys that the held keys (by keycode) produce in the keyboard's present state:
// only the symbol of the active layout group and shift level counts (Shift, NumLock on the
// keypad), as in the key events, whose releases are then sure to arrive as the same keys.
HeldKeys GameKeysProduced(xkb_state* state, std::span<const uint32_t> heldKeycodes);

}  // namespace torvane
