// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>

#include "art.h"
#include "pixel_map.h"

namespace artgen {
namespace {

constexpr std::initializer_list<Ink> kPink = {
    {'K', qRgb(120, 30, 70)},   {'D', qRgb(214, 92, 140)},  {'P', qRgb(246, 142, 182)},
    {'L', qRgb(255, 196, 220)}, {'W', qRgb(255, 255, 255)}, {'E', qRgb(30, 10, 20)},
    {'R', qRgb(255, 112, 150)},
};

// The head and back, the same in every frame.
constexpr std::array<const char*, 6> kBody = {
    // clang-format off
    "........KK.............",
    "......KKPPKKK..........",
    "....KKPPPPPPPKK........",
    "...KPPPPLLLPPPPK.......",
    "..KPWWWPPPPPPPPPK......",
    "..KPEEWPPPPPPPPPK......",
    // clang-format on
};

// The belly with the tail at the lower right, which flicks between three positions.
QImage Frame(const std::array<const char*, 6>& tail) {
  return FromPixelMap({kBody[0], kBody[1], kBody[2], kBody[3], kBody[4], kBody[5], tail[0], tail[1],
                       tail[2], tail[3], tail[4], tail[5]},
                      kPink, 23, 12);
}

}  // namespace

std::vector<QImage> CreatureArt() {
  return {
      Frame({
          // clang-format off
          ".KPPPPPPPPPPPPPPPK...KK",
          "KPRRPPPPPPPPPPPPDKKKKPK",
          "KKPPPPPPPPPPPPPDDKDPPK.",
          ".KDPPPPPPPPPPPDDK.KKK..",
          "..KKDDDDDDDDDDDK.......",
          "....KKKKKKKKKKK........",
          // clang-format on
      }),
      Frame({
          // clang-format off
          ".KPPPPPPPPPPPPPPPK.....",
          "KPRRPPPPPPPPPPPPDK.....",
          "KKPPPPPPPPPPPPPDDKKKKKK",
          ".KDPPPPPPPPPPPDDK.DPPPK",
          "..KKDDDDDDDDDDDK..KKKKK",
          "....KKKKKKKKKKK........",
          // clang-format on
      }),
      Frame({
          // clang-format off
          ".KPPPPPPPPPPPPPPPK.....",
          "KPRRPPPPPPPPPPPPDK.....",
          "KKPPPPPPPPPPPPPDDKK....",
          ".KDPPPPPPPPPPPDDK.DKK..",
          "..KKDDDDDDDDDDDK..KPPKK",
          "....KKKKKKKKKKK....KKPK",
          // clang-format on
      }),
  };
}

}  // namespace artgen
