#include "art.h"
#include "pixel_map.h"

namespace artgen {

QImage SubmarineArt() {
  return FromPixelMap(
      {
          ".......................KK...........",
          "........................K...........",
          "...................KKKKKKKK.........",
          "..................KLLLLLLLK.........",
          "...KLLLLLLLLLLLLLLLLLLLLLLLLLLK.....",
          ".KGGGGGGGGGGGGGGGGGGGGGGGGGGGGGK....",
          "KGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGK.KK.",
          "KDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDKKKKK",
          ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK..K..",
          "...KKKKKKKKKKKKKKKKKKKKKKKKKK.......",
      },
      {
          {'K', qRgb(22, 26, 32)},
          {'D', qRgb(58, 64, 72)},
          {'G', qRgb(86, 92, 102)},
          {'L', qRgb(124, 132, 142)},
      },
      36, 10);
}

QImage WreckArt() {
  return FromPixelMap(
      {
          ".....................................", ".....................................",
          "...........................L.........", ".......................LLLLL.........",
          ".......................LLLLLLGGGGGG..", ".......................LLLGGGGGGGGG..",
          "......................GGGGGGGGGGGGG..", "....................GGGGGGGGGGGGG....",
          "...............GGG..GGGGGGGGGGGG.....", "............GGGGGGG.GGGGGGGGG........",
          ".........GGGGGGGGGG..GGGGG...........", "......GGGGGGGGGGGGG..GG..............",
          "...GGGGGGGGGGGGGG....................", "..GGGGGGGGGGGGG......................",
          ".GGGGGGGGGGG.........................", "GGGGGGGGGG...........................",
          ".GGGGGGG.............................", ".GGGG................................",
          ".....................................",
      },
      {
          {'K', qRgb(22, 26, 32)},
          {'D', qRgb(58, 64, 72)},
          {'G', qRgb(86, 92, 102)},
          {'L', qRgb(124, 132, 142)},
      },
      37, 19);
}

}  // namespace artgen
