// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <vector>

// Every picture of the game, each drawn facing the way the game's first picture of a pair
// faces (bow or nose to the left); mirrors and masks are made when the files are written.
namespace artgen {

QImage ShipArt();                    // 53 x 14
QImage SubmarineArt();               // 36 x 10
QImage WreckArt();                   // 37 x 19
QImage PlaneArt();                   // 29 x 12
QImage MineArt();                    // 6 x 6
std::vector<QImage> CreatureArt();   // 3 frames, 23 x 12
std::vector<QImage> ExplosionArt();  // one per stage, 67 x 60
QImage SceneArt(int index);          // 0..4, the board's size, opaque
QImage IconArt(int size);            // any size of kIconSizes, with transparency
QImage HandArt();                    // 32 x 32, with transparency

}  // namespace artgen
