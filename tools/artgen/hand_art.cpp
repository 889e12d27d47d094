// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"
#include "pixel_map.h"

namespace artgen {

// A white hand with a black outline, pointing up, its fingertip in columns 11 to 13 of the top
// row. The 'S' grey marks the knuckle creases in row 12 and the shading down the right side.
QImage HandArt() {
  // The drawing fills only rows 0 to 25. The six empty rows below and the empty columns on the
  // right pad it to 32 by 32, the size FromPixelMap checks and art.h gives.
  return FromPixelMap(
      {
          // clang-format off
          "...........KKK..................",
          "..........KWWWK.................",
          "..........KWWWK.................",
          "..........KWWWK.................",
          "..........KWWWK.................",
          "..........KWWWK.................",
          "..........KWWWK.................",
          "..........KWWWKKKK..............",
          "..........KWWWKWWWKKK...........",
          "..........KWWWKWWWKWWKK.........",
          "..........KWWWKWWWKWWKWK........",
          "..........KWWWKWWWKWWKWWK.......",
          "..KKK.....KWWWSWWWSWWSWWK.......",
          "..KWWK....KWWWWWWWWWWWWWK.......",
          "..KWWWK...KWWWWWWWWWWWWWK.......",
          "...KWWWK..KWWWWWWWWWWWWWK.......",
          "....KWWWK.KWWWWWWWWWWWWWK.......",
          ".....KWWWKKWWWWWWWWWWWWWK.......",
          "......KWWWWWWWWWWWWWWWWWK.......",
          ".......KWWWWWWWWWWWWWWWSK.......",
          "........KWWWWWWWWWWWWWWSK.......",
          ".........KWWWWWWWWWWWWSK........",
          "..........KWWWWWWWWWWWSK........",
          "...........KWWWWWWWWWSK.........",
          "...........KWWWWWWWWWSK.........",
          "...........KKKKKKKKKKKK.........",
          "................................",
          "................................",
          "................................",
          "................................",
          "................................",
          "................................",
          // clang-format on
      },
      {{'K', qRgb(0, 0, 0)}, {'W', qRgb(255, 255, 255)}, {'S', qRgb(192, 192, 192)}}, 32, 32);
}

}  // namespace artgen
