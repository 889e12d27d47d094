#include "art.h"
#include "pixel_map.h"

namespace artgen {
namespace {

constexpr std::initializer_list<Ink> kPink = {
    {'K', qRgb(120, 30, 70)},   {'D', qRgb(214, 92, 140)},  {'P', qRgb(246, 142, 182)},
    {'L', qRgb(255, 196, 220)}, {'W', qRgb(255, 255, 255)}, {'E', qRgb(30, 10, 20)},
};

}  // namespace

std::vector<QImage> CreatureArt() {
  // The tail at the lower right flicks between three positions.
  return {
      FromPixelMap(
          {
              ".......KKKKK...........",
              ".....KKPPPPPKK.........",
              "....KPLLPPPPPPK........",
              "...KPLWEPPPPPPPK.......",
              "..KPPLEEPPPPPPPPK......",
              ".KPPPPPPPPPPPPPPPK.....",
              "KDPPPPPPPPPPPPPPPK.....",
              ".KDDPPPPPPPPPPPPDK...K.",
              "..KKDDPPPPPPPPDDKK..KDK",
              "....KKDDDDDDDDKK.KKKDK.",
              "......KKKKKKKKK..KDDK..",
              ".................KKK...",
          },
          kPink, 23, 12),
      FromPixelMap(
          {
              ".......KKKKK...........",
              ".....KKPPPPPKK.........",
              "....KPLLPPPPPPK........",
              "...KPLWEPPPPPPPK.......",
              "..KPPLEEPPPPPPPPK......",
              ".KPPPPPPPPPPPPPPPK.....",
              "KDPPPPPPPPPPPPPPPK.....",
              ".KDDPPPPPPPPPPPPDK.....",
              "..KKDDPPPPPPPPDDKK.....",
              "....KKDDDDDDDDKKKKKKKKK",
              "......KKKKKKKKK.KDDDDK.",
              "................KKKKK..",
          },
          kPink, 23, 12),
      FromPixelMap(
          {
              ".......KKKKK...........",
              ".....KKPPPPPKK.........",
              "....KPLLPPPPPPK........",
              "...KPLWEPPPPPPPK.......",
              "..KPPLEEPPPPPPPPK......",
              ".KPPPPPPPPPPPPPPPK.....",
              "KDPPPPPPPPPPPPPPPK.....",
              ".KDDPPPPPPPPPPPPDK.....",
              "..KKDDPPPPPPPPDDKK.....",
              "....KKDDDDDDDDKK.KK....",
              "......KKKKKKKKK..KDKK..",
              "..................KDDKK",
          },
          kPink, 23, 12),
  };
}

}  // namespace artgen
