// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/world.h"

namespace torvane {

// Every table full: charges, cruising and sinking submarines, bombs, aircraft,
// explosions, the creature and all seven ammunition icons.
World FullBoard();

}  // namespace torvane
