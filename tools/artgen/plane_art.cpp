// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"
#include "pixel_map.h"

namespace artgen {

QImage PlaneArt() {
  return FromPixelMap(
      {
          // clang-format off
          "........................KK...",
          ".......................KOOK..",
          "..........KKK..........KOOK..",
          ".........KCWCK........KOOOK..",
          "P..KKKKKKCCCCKKKKKKKKKOOOOK..",
          "P.KDDOLLLLLLLLLLRRLLLLLLLLKK.",
          "PSKDDOOOOOOOOOOORROOOOKKKKKKK",
          "P.KDDOLLLLLLLLLOOOOOOOKKK....",
          "P..KDDDDDDDDDDDDDDDDKK.......",
          "P...KKKDDDDDDDDDDKKK.........",
          ".......KKKKKKKKKK............",
          ".............................",
          // clang-format on
      },
      {
          {'K', qRgb(38, 46, 22)},
          {'D', qRgb(74, 88, 40)},
          {'O', qRgb(112, 128, 60)},
          {'C', qRgb(150, 200, 220)},
          {'P', qRgb(176, 176, 166)},
          {'S', qRgb(200, 200, 190)},
          {'R', qRgb(190, 40, 30)},
          {'W', qRgb(235, 250, 255)},
          {'L', qRgb(150, 166, 84)},
      },
      29, 12);
}

}  // namespace artgen
