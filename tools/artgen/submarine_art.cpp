// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"
#include "pixel_map.h"

namespace artgen {

// Builds the submarine and wreck sprites from character maps through FromPixelMap; each letter is
// coloured by the table after its rows, and the last two arguments give the map's width and
// height. Both tables give K, D, G and L the same four greys, from darkest to lightest, so the two
// sprites share their hull colours.
QImage SubmarineArt() {
  return FromPixelMap(
      {
          // clang-format off
          "......................K.K...........",
          ".....................KKKKK..........",
          "..................KKKLLLLK..........",
          "....................KGGGGGK.........",
          "..KKKKKKKKKKKKKKKKKKKGGGGGKK....K...",
          ".KLLLLLLLLLLLLLLLLLLLLLLLLLLKK..KK..",
          "KLGGGGGGGGGGGGGGGGGGGGGGGGGGLLKK.K.K",
          "KDGGGGGGGGGGGGGGGGGGGGGGGGGGGDDDKKKK",
          ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDKKK.K.K",
          "..KKKKKKKKKKKKKKKKKKKKKKKKKKK....K..",
          // clang-format on
      },
      {
          {'K', qRgb(22, 26, 32)},
          {'D', qRgb(58, 64, 72)},
          {'G', qRgb(86, 92, 102)},
          {'L', qRgb(124, 132, 142)},
      },
      36, 10);
}

// Each of the 19 rows is 37 characters, as the last two arguments say; the table adds an orange F,
// a yellow Y and a pale blue o to the four greys.
QImage WreckArt() {
  return FromPixelMap(
      {
          // clang-format off
          "..........................K..........",
          ".........................KK..........",
          ".......o...D............KKKK......K..",
          ".......................KLLLK......KK.",
          ".............o.D.......KGGGKKKKKK.K.K",
          ".....o..................GGGKLLLLLKKKK",
          "...................F.KKKLLLLGGGGDKK.K",
          ".........o........YFKLLLGGGGGGDDK.K..",
          "..............KKLF.FKGGGGGGDDDKK.....",
          "...o........KKLLGKY.DKGDDDDKKK.......",
          "..........KKLLGGGGKFKDDKKKK.....o....",
          "........KKLLGGGGGDK..KK..............",
          "......KKLLGGGGGDDKK.....K............",
          "....KKLLGGGGGDDKK.............o......",
          "...KLLGGGGGDDKK........D.............",
          "..KLLGGGGDDKK........................",
          "..KLGGGDDKK...............K..........",
          "..KDGDDKK..........K.................",
          "....KKK..............................",
          // clang-format on
      },
      {
          {'K', qRgb(22, 26, 32)},
          {'D', qRgb(58, 64, 72)},
          {'G', qRgb(86, 92, 102)},
          {'L', qRgb(124, 132, 142)},
          {'F', qRgb(240, 118, 34)},
          {'Y', qRgb(255, 222, 96)},
          {'o', qRgb(176, 214, 236)},
      },
      37, 19);
}

}  // namespace artgen
