#include "art.h"
#include "pixel_map.h"

namespace artgen {
namespace {

constexpr std::initializer_list<Ink> kPink = {
    {'K', qRgb(120, 30, 70)},   {'D', qRgb(214, 92, 140)},  {'P', qRgb(246, 142, 182)},
    {'L', qRgb(255, 196, 220)}, {'W', qRgb(255, 255, 255)}, {'E', qRgb(30, 10, 20)},
    {'R', qRgb(255, 112, 150)},
};

}  // namespace

std::vector<QImage> CreatureArt() {
  // The tail at the lower right flicks between three positions.
  return {
      FromPixelMap(
          {
              // clang-format off
              "........KK.............",
              "......KKPPKKK..........",
              "....KKPPPPPPPKK........",
              "...KPPPPLLLPPPPK.......",
              "..KPWWWPPPPPPPPPK......",
              "..KPEEWPPPPPPPPPK......",
              ".KPPPPPPPPPPPPPPPK...KK",
              "KPRRPPPPPPPPPPPPDKKKKPK",
              "KKPPPPPPPPPPPPPDDKDPPK.",
              ".KDPPPPPPPPPPPDDK.KKK..",
              "..KKDDDDDDDDDDDK.......",
              "....KKKKKKKKKKK........",
              // clang-format on
          },
          kPink, 23, 12),
      FromPixelMap(
          {
              // clang-format off
              "........KK.............",
              "......KKPPKKK..........",
              "....KKPPPPPPPKK........",
              "...KPPPPLLLPPPPK.......",
              "..KPWWWPPPPPPPPPK......",
              "..KPEEWPPPPPPPPPK......",
              ".KPPPPPPPPPPPPPPPK.....",
              "KPRRPPPPPPPPPPPPDK.....",
              "KKPPPPPPPPPPPPPDDKKKKKK",
              ".KDPPPPPPPPPPPDDK.DPPPK",
              "..KKDDDDDDDDDDDK..KKKKK",
              "....KKKKKKKKKKK........",
              // clang-format on
          },
          kPink, 23, 12),
      FromPixelMap(
          {
              // clang-format off
              "........KK.............",
              "......KKPPKKK..........",
              "....KKPPPPPPPKK........",
              "...KPPPPLLLPPPPK.......",
              "..KPWWWPPPPPPPPPK......",
              "..KPEEWPPPPPPPPPK......",
              ".KPPPPPPPPPPPPPPPK.....",
              "KPRRPPPPPPPPPPPPDK.....",
              "KKPPPPPPPPPPPPPDDKK....",
              ".KDPPPPPPPPPPPDDK.DKK..",
              "..KKDDDDDDDDDDDK..KPPKK",
              "....KKKKKKKKKKK....KKPK",
              // clang-format on
          },
          kPink, 23, 12),
  };
}

}  // namespace artgen
