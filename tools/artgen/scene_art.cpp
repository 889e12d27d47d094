// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "scene_painting.h"

namespace artgen {
namespace {

// Paints the background scenes, each covering the whole board. SceneArt picks one of five painters
// by index and hands it an antialiased painter on a black image. Each painter lays down the sky
// gradient and what belongs in the sky, then the sea gradient, then what lies under the water, and
// ripples last so they sit on top. Each scene but the plain one makes one Rng from its own fixed
// seed and passes it to every helper in turn, so adding, removing or reordering a helper call
// changes the draws every later call sees.
const QRectF kSky(0, 0, kSceneW, kSeaTop);
// The sea starts exactly where the sky ends, so the two rectangles share an edge and together
// cover the board.
const QRectF kSea(0, kSeaTop, kSceneW, kSceneH - kSeaTop);

// Plain: a clear sky and a flat sea.
void PaintPlain(QPainter& p) {
  FillVertical(p, kSky, {{0.0, QColor(70, 200, 236)}, {1.0, QColor(236, 250, 252)}});
  p.fillRect(kSea, QColor(22, 118, 230));
}

// Deep blue above, and below the surface a diver drifting along the left.
void PaintDeepWater(QPainter& p) {
  Rng rng(1);
  FillVertical(
      p, kSky,
      {{0.0, QColor(34, 82, 184)}, {0.35, QColor(44, 120, 212)}, {1.0, QColor(150, 232, 246)}});
  FillVertical(p, kSea,
               {{0.0, QColor(36, 122, 204)}, {0.4, QColor(22, 84, 170)}, {1.0, QColor(8, 34, 94)}});
  PaintCaustics(p, rng, kSeaTop + 3, kSeaTop + 60, QColor(150, 220, 255));
  PaintLightShafts(p, rng, 4, QColor(120, 200, 255));
  PaintSeabed(p, rng, kSceneH - 20, QColor(6, 24, 62), QColor(10, 46, 70));
  // The head is at (92, 246); the bubbles start five pixels right of it and six up, and are drawn
  // after the diver so they show over the figure.
  PaintDiver(p, 92, 246, 1.05, QColor(6, 30, 78, 120));
  PaintBubbles(p, rng, 97, 240, 7, QColor(170, 220, 255, 120));
  PaintRipples(p, rng, kSeaTop + 2, kSeaTop + 30, 90, QColor(140, 210, 250), QColor(16, 70, 150));
}

// Fair weather: clouds over a turquoise sea.
void PaintFairWeather(QPainter& p) {
  Rng rng(2);
  FillVertical(p, kSky, {{0.0, QColor(38, 124, 222)}, {1.0, QColor(186, 224, 248)}});
  // Later clouds cover earlier ones where they overlap, so the small cloud at x 150 comes after
  // the big ones and sits in front.
  PaintCumulus(p, rng, 70, 62, 92, QColor(255, 255, 255), QColor(196, 214, 232));
  PaintCumulus(p, rng, 214, 40, 70, QColor(255, 255, 255), QColor(200, 216, 234));
  PaintCumulus(p, rng, 336, 80, 104, QColor(252, 254, 255), QColor(192, 210, 230));
  PaintCumulus(p, rng, 150, 96, 50, QColor(250, 252, 255), QColor(204, 220, 236));
  PaintCumulus(p, rng, 390, 30, 46, QColor(255, 255, 255), QColor(204, 220, 236));
  FillVertical(
      p, kSea,
      {{0.0, QColor(40, 196, 200)}, {0.3, QColor(22, 146, 184)}, {1.0, QColor(8, 40, 112)}});
  PaintRipples(p, rng, kSeaTop + 2, kSeaTop + 90, 260, QColor(200, 250, 250), QColor(12, 110, 150));
}

// Bright day, sunlight reaching far down, a swimmer near the bottom.
void PaintSunlitWater(QPainter& p) {
  Rng rng(3);
  FillVertical(p, kSky, {{0.0, QColor(52, 132, 222)}, {1.0, QColor(248, 252, 255)}});
  // Two gulls far away.
  p.setPen(QPen(QColor(60, 70, 90), 1.2, Qt::SolidLine, Qt::RoundCap));
  // Each gull is two quadratic arcs bulging 3 pixels upward and meeting at g, level with the wing
  // tips; the pen set above serves both gulls.
  for (const QPointF& g : {QPointF(292, 46), QPointF(312, 56)}) {
    QPainterPath bird;
    bird.moveTo(g + QPointF(-5, 0));
    bird.quadTo(g + QPointF(-2.5, -3), g);
    bird.quadTo(g + QPointF(2.5, -3), g + QPointF(5, 0));
    p.drawPath(bird);
  }
  FillVertical(
      p, kSea,
      {{0.0, QColor(46, 156, 214)}, {0.5, QColor(30, 110, 180)}, {1.0, QColor(14, 62, 128)}});
  PaintLightShafts(p, rng, 7, QColor(220, 250, 255));
  PaintCaustics(p, rng, kSeaTop + 3, kSeaTop + 70, QColor(210, 245, 255));
  PaintSeabed(p, rng, kSceneH - 16, QColor(150, 140, 100), QColor(40, 110, 90));
  PaintSwimmer(p, 214, 322, 1.2, QColor(12, 46, 92, 190));
  PaintBubbles(p, rng, 218, 317, 5, QColor(210, 240, 255, 150));
  PaintRipples(p, rng, kSeaTop + 2, kSeaTop + 24, 80, QColor(200, 240, 255), QColor(20, 90, 160));
}

// Sunset: the sun low at the upper left, red and violet clouds, a golden sea.
void PaintSunset(QPainter& p) {
  Rng rng(4);
  FillVertical(p, kSky,
               {{0.0, QColor(120, 74, 156)},
                {0.4, QColor(214, 98, 116)},
                {0.78, QColor(250, 160, 88)},
                {1.0, QColor(255, 208, 122)}});
  const QPointF sun(62, 60);
  // The glow is fully transparent at radius 90 and the default pad spread keeps it so beyond, so
  // filling the whole sky only brightens the circle around the sun.
  QRadialGradient glow(sun, 90);
  glow.setColorAt(0.0, QColor(255, 240, 170, 230));
  glow.setColorAt(0.35, QColor(255, 200, 120, 120));
  glow.setColorAt(1.0, QColor(255, 180, 110, 0));
  p.fillRect(kSky, glow);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 168));
  p.drawEllipse(sun, 17, 17);
  p.setBrush(QColor(255, 250, 220));
  p.drawEllipse(sun + QPointF(-2, -2), 11, 11);
  const QColor violet(116, 64, 140);
  const QColor plum(150, 62, 118);
  const QColor red(192, 60, 78);
  PaintStreak(p, rng, 200, 18, 190, violet, QColor(220, 112, 130));
  PaintStreak(p, rng, 350, 34, 110, violet, QColor(226, 120, 128));
  PaintStreak(p, rng, 116, 40, 80, plum, QColor(250, 170, 120));
  PaintStreak(p, rng, 260, 58, 170, plum, QColor(250, 150, 110));
  PaintStreak(p, rng, 56, 78, 120, red, QColor(255, 196, 120));
  PaintStreak(p, rng, 180, 86, 90, red, QColor(255, 186, 112));
  PaintStreak(p, rng, 350, 82, 100, red, QColor(255, 180, 110));
  PaintStreak(p, rng, 270, 100, 70, QColor(206, 84, 86), QColor(255, 200, 120));
  FillVertical(p, kSea,
               {{0.0, QColor(222, 160, 66)},
                {0.22, QColor(176, 130, 88)},
                {0.6, QColor(108, 104, 108)},
                {1.0, QColor(66, 80, 102)}});
  // The sun's path on the water.
  for (int i = 0; i < 120; ++i) {
    // With depth 0.5: y = floor(119 + 2 + 50) + 0.5 = 171.5, spread is 21, length is scaled by 0.8
    // and alpha is 110, so glints widen, shorten and fade away from the surface; the 0.5 centres a
    // one-pixel line on its row.
    const double depth = rng.Unit();
    const double y = std::floor(kSeaTop + 2 + depth * 100) + 0.5;
    const double spread = 6 + depth * 30;
    const double x = sun.x() + rng.Range(-spread, spread);
    const double len = rng.Range(4, 14) * (1.0 - 0.4 * depth);
    p.setPen(QPen(QColor(255, 226, 140, static_cast<int>(220 * (1.0 - depth))), 1.0));
    p.drawLine(QPointF(x - len / 2, y), QPointF(x + len / 2, y));
  }
  PaintRipples(p, rng, kSeaTop + 2, kSeaTop + 80, 160, QColor(240, 190, 120), QColor(130, 90, 70));
}

}  // namespace

QImage SceneArt(int index) {
  // An opaque format filled with black, so any pixel no painter touches stays black.
  QImage image(kSceneW, kSceneH, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Indices 1 to 4 pick a scene; every other value, zero and negatives included, gets the plain
  // one.
  switch (index) {
    case 1:
      PaintDeepWater(p);
      break;
    case 2:
      PaintFairWeather(p);
      break;
    case 3:
      PaintSunlitWater(p);
      break;
    case 4:
      PaintSunset(p);
      break;
    default:
      PaintPlain(p);
      break;
  }
  return image;
}

}  // namespace artgen
