#include "art.h"
#include "pixel_map.h"

namespace artgen {

QImage SubmarineArt() {
  return FromPixelMap(
      {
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
          ".........................K...........",
          ".......................K.KK..........",
          ".......o..............KKKLK.......K..",
          "....................KKKLLGGGK.....KK.",
          "...............D......KGGGGGKKKK..KK.",
          ".....o..............KKKGGLLLLLLLKK.KK",
          "...................FKLLLLGGGGGGDDDKK.",
          ".........o........YFKGGGGGGGGGDDKKK.K",
          "..............KKLF.FKGGGGDDDDDKK.....",
          "...o........KKLLGKY..KDDDKKKKK.......",
          "..........KKLLGGGGK..KKKKK......o....",
          "........KKLLGGGGGDK..................",
          "......KKLLGGGGGDDKK.....D............",
          "....KKLLGGGGGDDKK.............o......",
          "...KLLGGGGGDDKK........K.............",
          "..KLLGGGGDDKK........................",
          "..KLGGGDDKK...............D..........",
          "..KDGDDKK..........K.................",
          "....KKK..............................",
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
