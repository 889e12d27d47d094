// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <initializer_list>
#include <utility>

#include "game/world.h"
#include "rng.h"

// Brushes for the background scenes: sky, clouds, sea, light and the figures under water.
namespace artgen {

// A scene is the whole board.
inline constexpr int kSceneW = torvane::kBoardWidth;
inline constexpr int kSceneH = torvane::kBoardHeight;
inline constexpr int kSeaTop = 119;  // first row of the sea

using Stops = std::initializer_list<std::pair<double, QColor>>;

// Fills a rectangle with a top-to-bottom gradient through the given stops (0 = top, 1 = bottom).
void FillVertical(QPainter& p, const QRectF& rect, Stops stops);

// A heaped fair-weather cloud whose flat base lies at baseY.
void PaintCumulus(QPainter& p, Rng& rng, double x, double baseY, double width, QColor light,
                  QColor shade);
// A long thin evening cloud.
void PaintStreak(QPainter& p, Rng& rng, double x, double y, double width, QColor colour,
                 QColor edge);

// Short bright and dark dashes that make the surface ripple, thinning out with depth.
void PaintRipples(QPainter& p, Rng& rng, int y0, int y1, int count, QColor light, QColor dark);

// Rays of light falling from the surface into the water.
void PaintLightShafts(QPainter& p, Rng& rng, int count, QColor light);
// The wavering bright net that sunlight casts just under the surface.
void PaintCaustics(QPainter& p, Rng& rng, int y0, int y1, QColor light);
// Rising air bubbles.
void PaintBubbles(QPainter& p, Rng& rng, double x, double y, int count, QColor colour);
// A dark sea floor with rocks and weed along the bottom of the board.
void PaintSeabed(QPainter& p, Rng& rng, int top, QColor rock, QColor weed);

// A scuba diver seen from the side, swimming to the right; (x, y) is the head.
void PaintDiver(QPainter& p, double x, double y, double scale, QColor colour);
// A swimmer doing the breaststroke, to the right; (x, y) is the head.
void PaintSwimmer(QPainter& p, double x, double y, double scale, QColor colour);

}  // namespace artgen
