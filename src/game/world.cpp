// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/world.h"

#include <cstdio>
#include <cstdlib>

#include "build_config.h"

namespace torvane {

// Reports a slot outside its table's range of 1 to size, then stops the program.
void SlotOutOfRange(const char* table, int slot, int size) {
  std::fprintf(stderr, TORVANE_PROGRAM ": slot %d of table %s is outside 1..%d\n", slot, table,
               size);
  // Flushed first, because abort runs no exit handlers that would flush it.
  std::fflush(stderr);
  std::abort();
}

}  // namespace torvane
