// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene_painting.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {
namespace {

// Drawing helpers for the background scenes, each painting one kind of feature, most of them
// placing and sizing their pieces with draws from the caller's Rng. Every helper that sets a pen,
// brush, clip or transform brackets that with save and restore, so calls can follow one another in
// any order without state leaking. The two figures are built as one path from ellipses, polygons
// and limbs that AddLimb strokes into outlines, and FillFigure fills that path once.
constexpr double kPi = 3.14159265358979;

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// A limb: a round-ended stroke along the points, added to the figure's outline.
void AddLimb(QPainterPath& figure, std::initializer_list<QPointF> points, double width) {
  QPainterPath line;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first) {
      line.moveTo(pt);
      first = false;
    } else {
      line.lineTo(pt);
    }
  }
  // The stroker turns the centre line into a filled outline of the given width, with rounded ends
  // and bends.
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  figure.addPath(stroker.createStroke(line));
}

// Fills a figure in one pass so that overlapping parts do not darken each other.
void FillFigure(QPainter& p, QPainterPath figure, QColor colour) {
  // Winding fill counts every overlapping piece as inside, where odd-even would cut holes where a
  // limb crosses the body; simplified merges the pieces into one outline.
  figure.setFillRule(Qt::WindingFill);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(figure.simplified());
}

}  // namespace

void FillVertical(QPainter& p, const QRectF& rect, Stops stops) {
  QLinearGradient g(rect.topLeft(), rect.bottomLeft());
  for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
  p.fillRect(rect, g);
}

void PaintCumulus(QPainter& p, Rng& rng, double x, double baseY, double width, QColor light,
                  QColor shade) {
  struct Puff {
    double cx, cy, r;
  };
  std::vector<Puff> puffs;
  // About one puff per 13 pixels of width, never fewer than 3: width 92 gives 7, width 46 gives 3.
  const int n = std::max(3, static_cast<int>(width / 13));
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) / n;
    const double hump = std::sin(t * kPi);
    // Puffs sit at the centres of n equal slices, and hump peaks at the middle, so middle puffs
    // are bigger and higher: for width 92 the middle one has r 20.24 before the random factor and
    // its centre 15.5 above baseY.
    const double r = width * (0.09 + 0.13 * hump) * rng.Range(0.8, 1.2);
    puffs.push_back({x + (t - 0.5) * width * 0.92, baseY - r * 0.45 - hump * width * 0.07, r});
  }
  p.save();
  // The clip ends at baseY and cuts every puff off there, giving the flat base; it spans width
  // either side of x and width above baseY.
  p.setClipRect(QRectF(x - width, baseY - width, width * 2, width));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  for (const Puff& f : puffs) p.drawEllipse(QPointF(f.cx, f.cy), f.r, f.r * 0.8);
  p.setBrush(light);
  for (const Puff& f : puffs) {
    p.drawEllipse(QPointF(f.cx - f.r * 0.1, f.cy - f.r * 0.22), f.r * 0.86, f.r * 0.68);
  }
  p.restore();
}

void PaintStreak(QPainter& p, Rng& rng, double x, double y, double width, QColor colour,
                 QColor edge) {
  struct Wisp {
    double cx, cy, rx, ry;
  };
  std::vector<Wisp> wisps;
  const int n = std::max(3, static_cast<int>(width / 14));
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) / n;
    const double taper = std::sin(t * kPi);
    // taper nears 0 at both ends, shrinking the jitter and radii there so the streak thins out; ry
    // never falls below 0.8.
    wisps.push_back({x + (t - 0.5) * width + rng.Range(-5, 5), y + rng.Range(-2.5, 2.5) * taper,
                     rng.Range(10, 22) * (0.5 + 0.5 * taper), rng.Range(1.2, 3.8) * taper + 0.8});
  }
  p.save();
  p.setPen(Qt::NoPen);
  // The low sun lights the clouds from below.
  p.setBrush(edge);
  // The edge copies lie 1.5 right and 1.4 down under the main colour, so only a rim of edge colour
  // shows on the lower side.
  for (const Wisp& w : wisps) p.drawEllipse(QPointF(w.cx + 1.5, w.cy + 1.4), w.rx, w.ry);
  p.setBrush(colour);
  for (const Wisp& w : wisps) p.drawEllipse(QPointF(w.cx, w.cy), w.rx, w.ry);
  p.restore();
}

void PaintRipples(QPainter& p, Rng& rng, int y0, int y1, int count, QColor light, QColor dark) {
  p.save();
  for (int i = 0; i < count; ++i) {
    // Squaring a unit draw crowds dashes toward y0: a draw of 0.5 lands a quarter of the way down.
    const double depth = std::pow(rng.Unit(), 2.0);
    const double y = y0 + (y1 - y0) * depth;
    const double x = rng.Range(-10, kSceneW);
    const double len = rng.Range(5, 16) * (1.0 - 0.5 * depth);
    const int alpha = static_cast<int>(150 * (1.0 - depth));
    const bool bright = rng.Unit() < 0.6;
    p.setPen(QPen(WithAlpha(bright ? light : dark, alpha), 1.0));
    QPainterPath arc;
    arc.moveTo(x, y + 0.5);
    arc.quadTo(x + len / 2, y - 1.2, x + len, y + 0.5);
    p.drawPath(arc);
  }
  p.restore();
}

void PaintLightShafts(QPainter& p, Rng& rng, int count, QColor light) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    // Each shaft gets its own equal slot across the width, placed 0.1 to 0.7 into it, then moved
    // 30 left because shafts lean right as they fall.
    const double x = (i + rng.Range(0.1, 0.7)) * kSceneW / count - 30;
    const double w = rng.Range(8, 22);
    const double slant = rng.Range(45, 70);
    const double spread = rng.Range(12, 26);
    const double length = rng.Range(150, 235);
    // t scales slant and spread, given for the full sea depth, to this shaft's length; the bottom
    // is 2 * spread * t wider than the top.
    const double t = length / (kSceneH - kSeaTop);
    QPolygonF shaft;
    shaft << QPointF(x, kSeaTop) << QPointF(x + w, kSeaTop)
          << QPointF(x + w + (slant + spread) * t, kSeaTop + length)
          << QPointF(x + (slant - spread) * t, kSeaTop + length);
    QLinearGradient g(0, kSeaTop, 0, kSeaTop + length);
    g.setColorAt(0.0, WithAlpha(light, static_cast<int>(rng.Range(45, 80))));
    g.setColorAt(1.0, WithAlpha(light, 0));
    p.setBrush(g);
    p.drawPolygon(shaft);
  }
  p.restore();
}

void PaintCaustics(QPainter& p, Rng& rng, int y0, int y1, QColor light) {
  p.save();
  p.setBrush(Qt::NoBrush);
  // Rows every 5 pixels, fading from 1 at y0 toward 0; when y1 equals y0 the body never runs, so
  // there is no division by zero.
  for (double y = y0; y < y1; y += 5) {
    const double fade = 1.0 - (y - y0) / (y1 - y0);
    p.setPen(QPen(WithAlpha(light, static_cast<int>(60 * fade)), 1.0));
    for (double x = rng.Range(-20, 0); x < kSceneW; x += rng.Range(12, 30)) {
      const double w = rng.Range(6, 14);
      const double h = rng.Range(1.2, 2.6);
      const double wy = y + rng.Range(-2, 2);
      QPainterPath wave;
      wave.moveTo(x, wy);
      wave.quadTo(x + w * 0.25, wy - h, x + w * 0.5, wy);
      wave.quadTo(x + w * 0.75, wy + h, x + w, wy);
      p.drawPath(wave);
    }
  }
  p.restore();
}

void PaintBubbles(QPainter& p, Rng& rng, double x, double y, int count, QColor colour) {
  p.save();
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < count; ++i) {
    // Gaps and radii both grow with i, so bubbles get larger and further apart as they rise; the
    // sideways wobble uses no draws.
    y -= rng.Range(5, 11) + i * 0.6;
    const double r = 0.9 + i * 0.22 + rng.Range(0, 0.5);
    const double bx = x + std::sin(i * 1.7) * 2.5;
    p.setPen(QPen(colour, 0.9));
    p.drawEllipse(QPointF(bx, y), r, r);
  }
  p.restore();
}

void PaintSeabed(QPainter& p, Rng& rng, int top, QColor rock, QColor weed) {
  p.save();
  // Weed first, so the rocks hold its roots.
  for (int i = 0; i < 9; ++i) {
    const double x = rng.Range(0, kSceneW);
    const double h = rng.Range(16, 44);
    QPainterPath strand;
    strand.moveTo(x, kSceneH);
    const double sway = rng.Range(-7, 7);
    strand.cubicTo(x + sway, kSceneH - h * 0.35, x - sway, kSceneH - h * 0.7, x + sway * 0.6,
                   kSceneH - h);
    p.setPen(QPen(weed, rng.Range(1.6, 2.8), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(strand);
  }
  QPainterPath floor;
  floor.moveTo(0, kSceneH);
  // The final line to (kSceneW, kSceneH) finishes the edge when the width is not a multiple of 6;
  // a higher noise value raises the rock line.
  for (int x = 0; x <= kSceneW; x += 6) {
    const double n = Fbm(x * 0.02, 3.5, 91, 3);
    floor.lineTo(x, top + (1.0 - n) * 22.0);
  }
  floor.lineTo(kSceneW, kSceneH);
  floor.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(rock);
  p.drawPath(floor);
  p.restore();
}

void PaintDiver(QPainter& p, double x, double y, double scale, QColor colour) {
  p.save();
  p.translate(x, y);
  p.scale(scale, scale);
  // Rotating by -6 about the head puts a point 41 units behind it about 4.3 units lower.
  p.rotate(-6);
  QPainterPath figure;
  figure.addEllipse(QPointF(0, 0), 4.6, 4.3);                               // head
  figure.addEllipse(QPointF(-14, 2.5), 12.5, 5.2);                          // body
  figure.addRoundedRect(QRectF(-22, -5.5, 17, 5.4), 2.5, 2.5);              // air tank
  AddLimb(figure, {QPointF(-5, 3.5), QPointF(3, 7), QPointF(11, 5)}, 3.0);  // reaching arm
  AddLimb(figure, {QPointF(-8, 5), QPointF(-14, 8.5)}, 2.6);                // arm at the side
  AddLimb(figure, {QPointF(-25, 1.5), QPointF(-33, 0), QPointF(-41, -2.5)}, 4.0);
  AddLimb(figure, {QPointF(-25, 4.5), QPointF(-33, 7), QPointF(-40, 9)}, 4.0);
  QPolygonF fin1;
  fin1 << QPointF(-40, -4.5) << QPointF(-53, -8) << QPointF(-52, -1) << QPointF(-40, -0.5);
  QPolygonF fin2;
  fin2 << QPointF(-39, 7) << QPointF(-52, 9) << QPointF(-50, 15) << QPointF(-39, 11);
  figure.addPolygon(fin1);
  figure.addPolygon(fin2);
  AddLimb(figure, {QPointF(3, -1), QPointF(6, -4)}, 1.6);  // regulator hose
  FillFigure(p, figure, colour);
  p.restore();
}

void PaintSwimmer(QPainter& p, double x, double y, double scale, QColor colour) {
  p.save();
  p.translate(x, y);
  p.scale(scale, scale);
  QPainterPath figure;
  figure.addEllipse(QPointF(0, 0), 3.2, 3.0);
  figure.addEllipse(QPointF(-9, 1.2), 8.0, 3.2);
  AddLimb(figure, {QPointF(-3, 0), QPointF(5, -3.5), QPointF(11, -1.5)}, 1.9);
  AddLimb(figure, {QPointF(-3, 2), QPointF(5, 5.5), QPointF(11, 3.5)}, 1.9);
  AddLimb(figure, {QPointF(-16, 0.5), QPointF(-21, -4), QPointF(-27, -1.5)}, 2.4);
  AddLimb(figure, {QPointF(-16, 2), QPointF(-21, 6.5), QPointF(-27, 4)}, 2.4);
  FillFigure(p, figure, colour);
  p.restore();
}

}  // namespace artgen
