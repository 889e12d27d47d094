#include "art.h"
#include "pixel_map.h"

namespace artgen {

QImage PlaneArt() {
  return FromPixelMap(
      {
          "........................KK...",
          ".......................KOOK..",
          "......................KOOOK..",
          ".........KKKK........KOOOOK..",
          "P.......KCCCCK......KOOOOOK..",
          "PKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "PKOOOOOOOOOOOOOOOOOOOOOOOOOOK",
          "PKDDDDDDDDDDDDDDDDDDDDDDDDDK.",
          "P.KKKKKKKKKKKKKKKKKKKKKKKK...",
          ".........KK.......KK.........",
          "........KK.......KK..........",
          ".............................",
      },
      {
          {'K', qRgb(38, 46, 22)},
          {'D', qRgb(74, 88, 40)},
          {'O', qRgb(112, 128, 60)},
          {'C', qRgb(150, 200, 220)},
          {'P', qRgb(170, 170, 160)},
      },
      29, 12);
}

}  // namespace artgen
