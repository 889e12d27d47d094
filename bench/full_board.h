#pragma once

#include <QFont>

#include "game/world.h"

namespace torvane {

// The board font of a Windows-like desktop, as the renderer's benchmarks set it.
QFont BoardFont();

// Every table full: charges, cruising and sinking submarines, bombs, aircraft,
// explosions, the creature and all seven ammunition icons.
World FullBoard();

}  // namespace torvane
