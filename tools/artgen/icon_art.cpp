// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"
#include "pixel_map.h"

namespace artgen {
namespace {

// Both icon drawings share these inks, so a colour changed here changes the 16-pixel and 32-pixel
// icons alike.
constexpr std::initializer_list<Ink> kInks = {
    {'N', qRgb(16, 32, 72)},    {'a', qRgb(96, 190, 240)},  {'b', qRgb(170, 226, 250)},
    {'c', qRgb(30, 124, 222)},  {'d', qRgb(18, 80, 176)},   {'e', qRgb(140, 210, 250)},
    {'K', qRgb(36, 40, 48)},    {'W', qRgb(222, 226, 232)}, {'L', qRgb(168, 174, 182)},
    {'G', qRgb(120, 126, 136)}, {'R', qRgb(170, 50, 40)},   {'B', qRgb(40, 50, 80)},
    {'M', qRgb(14, 60, 24)},    {'m', qRgb(40, 120, 50)},   {'H', qRgb(150, 220, 140)},
    {'o', qRgb(200, 236, 255)}, {'S', qRgb(120, 128, 140)}, {'D', qRgb(70, 76, 88)},
};

// The warship on the surface and its depth charge sinking towards a submarine.
QImage Icon32() {
  // A 32 by 32 drawing inside an 'N' outline with cut corners, whose corner dots stay transparent.
  // It has sky bands a and b, the ship's hull ending in an 'R' band and a black line, then sea in
  // e, c and d holding the charge (M, m, H) and the submarine near the bottom.
  return FromPixelMap(
      {
          // clang-format off
          "...NNNNNNNNNNNNNNNNNNNNNNNNNN...",
          ".NNaaaaaaaaaaaaaaaaaaaaaaaaaaNN.",
          ".NaaaaaaaaaaaaaaaaaaaaaaaaaaaaN.",
          "NaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaN",
          "NaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaN",
          "NaaaaaaaaaaaaaaaaaKaaaaaaaaaaaaN",
          "NaaaaaaaaaaaaaaaKKKKKaaaaaaaaaaN",
          "NaaaaaaaaaaaaaaaaaKaaaaaaaaaaaaN",
          "NbbbbbbbbbbbbbbKKKKKbbKKbbbbbbbN",
          "NbbbbbbbbbbbbbKWBBBKKGKbbbbbbbbN",
          "NbbbbbbKKKKLLKWWWWWWWWWKbbbbbbbN",
          "NbbKWWWWWWWWWWWWWWWWWWWWWWWWKbbN",
          "NbbbKLLLLLLLLLLLLLLLLLLLLLLLLKbN",
          "NbbbbKGGGGGGGGGGGGGGGGGGGGGGGKbN",
          "NbbbbbKRRRRRRRRRRRRRRRRRRRRRRKbN",
          "NbbbbbbKKKKKKKKKKKKKKKKKKKKKKbbN",
          "NceeeeeeeeeeeeeeeeeeeeeeeeeeeecN",
          "NccccccccccccccccccccccccccccccN",
          "NccccccccccccccocccccccccccccccN",
          "NccccccccccccccccccccccccccccccN",
          "NccccccccccccocccccccccccccccccN",
          "NccccccccccccccMMccccccccccccccN",
          "NcccccccccccccMHmMcccccccccccccN",
          "NdddddddddddddMmmMdddddddddddddN",
          "NddddddddddddddMMddddddddddddddN",
          "NddddddddddddddddddKKddddddddddN",
          "NddddddddKddddddddKSSKdddddddddN",
          "NddddddddKKSSSSSSSSSSSSSSSSSKddN",
          "NdddddddddKDDDDDDDDDDDDDDDDDDKdN",
          ".NddddddddddKKKKKKKKKKKKKKKKKdN.",
          ".NNddddddddddddddddddddddddddNN.",
          "...NNNNNNNNNNNNNNNNNNNNNNNNNN...",
          // clang-format on
      },
      kInks, 32, 32);
}

// Drawn by hand rather than scaled, because halving the 32-pixel drawing with nearest-neighbour
// sampling would drop every other row and column, one-pixel outlines included.
QImage Icon16() {
  return FromPixelMap(
      {
          // clang-format off
          ".NNNNNNNNNNNNNN.",
          "NaaaaaaaaaaaaaaN",
          "NaaaaaaaaKaaaaaN",
          "NaaaaaaaKKKaaaaN",
          "NbbbbbbKWBBKKbbN",
          "NbbbbbKLLLLLLKbN",
          "NKWWWWWWWWWWWWKN",
          "NbKGGGGGGGGGGGKN",
          "NccKRRRRRRRRRRKN",
          "NcccKKKKKKKKKKcN",
          "NccccccocccccccN",
          "NcccccMMcccccccN",
          "NccccMHmMccccccN",
          "NddddMmmMddddddN",
          "NdddddMMdddddddN",
          ".NNNNNNNNNNNNNN.",
          // clang-format on
      },
      kInks, 16, 16);
}

}  // namespace

// Only 16 has its own drawing; every other size scales the 32-pixel icon with nearest-neighbour
// sampling. For example, 64 turns each pixel into a 2 by 2 block, while a size that is not a
// multiple of 32 gets blocks of uneven width.
QImage IconArt(int size) {
  if (size == 16) return Icon16();
  // The larger sizes keep the 32-pixel drawing's crisp pixels.
  return Icon32().scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace artgen
