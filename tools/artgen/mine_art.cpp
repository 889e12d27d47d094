// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"
#include "pixel_map.h"

namespace artgen {

QImage MineArt() {
  return FromPixelMap(
      {
          // clang-format off
          "..KK..",
          ".KGGK.",
          "KGLGGK",
          "KGGGDK",
          ".KDDK.",
          "..KK..",
          // clang-format on
      },
      {
          {'K', qRgb(16, 52, 22)},
          {'D', qRgb(30, 82, 36)},
          {'G', qRgb(44, 112, 50)},
          {'L', qRgb(132, 196, 120)},
      },
      6, 6);
}

}  // namespace artgen
