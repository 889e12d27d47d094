// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"
#include "pixel_map.h"

namespace artgen {

// Builds the ship sprite from a character map through FromPixelMap: each of the 14 rows is 53
// characters, as the last two arguments say, and each letter takes its colour from the table after
// the rows. The hull letters run from the darkest K through D, G and L to the lightest W, with R a
// dark red and B a dark blue.
QImage ShipArt() {
  return FromPixelMap(
      {
          // clang-format off
          ".................................KRR.................",
          "...............................KKKKK...KKKK..........",
          ".................................K....KLGDK..........",
          "............................KKKKKKK...KLGDK..........",
          "..........KKKK.........KKKKKWBBBBBKKKKKLGDKK.........",
          "...KKKKKKKWWLLK.......KWWWWWWWWWWWWWWWWWWWWK...KKK...",
          "........KGGGGGGK.....KLLLBLLLBLLLBLLLBLLLBLK..KLWLKKK",
          "KWWWWWWWWWWWWWWWWWWWKGGGGGGGGGGGGGGGGGGGGGGGKKGGGGGK.",
          "KLLLLLLLLLLLLLLLLLLWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK",
          ".KLLDGLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLK",
          "..KGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGK",
          "...KDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDK",
          "....KRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRK",
          "......KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
          // clang-format on
      },
      {
          {'K', qRgb(40, 44, 52)},
          {'D', qRgb(88, 94, 104)},
          {'G', qRgb(128, 134, 144)},
          {'L', qRgb(168, 174, 182)},
          {'W', qRgb(214, 218, 224)},
          {'R', qRgb(150, 44, 38)},
          {'B', qRgb(34, 44, 74)},
      },
      53, 14);
}

}  // namespace artgen
