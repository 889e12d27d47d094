// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <cmath>
#include <iterator>

#include "art.h"
#include "rng.h"

namespace artgen {
namespace {

// Every stage is drawn on the same 67 by 60 frame, the size art.h gives for the explosion, so the
// stages line up when played one after another.
constexpr int kW = 67;
constexpr int kH = 60;
// Where the struck charge's middle lands in the picture.
constexpr double kCx = 33.0;
// Fireball and SmokeRemnants measure from pixel centres (x + 0.5), while Flash rounds the middle
// to the whole pixel (33, 28) so its spikes run exactly along one row and one column.
constexpr double kCy = 28.0;

// Fire from hot to cool; a pixel takes the step its heat falls into.
const QRgb kFire[] = {
    qRgb(255, 255, 255), qRgb(255, 250, 200), qRgb(255, 232, 120), qRgb(255, 196, 60),
    qRgb(250, 146, 30),  qRgb(226, 92, 20),   qRgb(176, 50, 18),   qRgb(110, 28, 16),
};
// Smoke from densest to thinnest: the red-brown first step lands at the middle of each puff and
// the darkest step at its fringe.
const QRgb kSmoke[] = {
    qRgb(150, 52, 34), qRgb(118, 36, 28), qRgb(90, 28, 26), qRgb(66, 24, 24), qRgb(48, 22, 24),
};

// Maps heat to one of the eight fire steps. For example, heat 1.0 gives step 0 (white), 0.5 gives
// (1 - 0.5) * 8 = step 4, and anything at or below 0.125 gives step 7. Heat above 1 or below 0 is
// clamped to the end steps.
QRgb FireStep(double heat) {
  const int steps = static_cast<int>(std::size(kFire));
  int i = static_cast<int>((1.0 - heat) * steps);
  if (i < 0) i = 0;
  if (i >= steps) i = steps - 1;
  return kFire[i];
}

// A ball of fire of the given radius with a ragged rim; hotter towards the middle.
QImage Fireball(double radius, double hotCore, uint32_t seed, int sparks) {
  QImage image(kW, kH, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double dx = x + 0.5 - kCx;
      // Stretching dy by 1.08 makes rows count as farther away, so the ball comes out a little
      // wider than tall.
      const double dy = (y + 0.5 - kCy) * 1.08;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double angle = std::atan2(dy, dx);
      // The rim's noise is sampled on a circle of radius 2.2 around (5, 5) through the angle's
      // cosine and sine, so the ragged edge closes without a seam where atan2 jumps from pi to
      // -pi. Fbm in [0, 1) keeps the rim between 0.78 and 1.12 times the radius.
      const double rim = radius * (0.78 + 0.34 * Fbm(std::cos(angle) * 2.2 + 5.0,
                                                     std::sin(angle) * 2.2 + 5.0, seed, 3));
      if (d > rim) continue;
      const double grain = Fbm(x * 0.22, y * 0.22, seed + 7, 3) - 0.5;
      double heat = 1.0 - d / rim;
      // hotCore lifts the whole ball towards white: with 0.6 the middle reaches heat 1.6 and stays
      // white well out from the centre. The grain adds up to plus or minus 0.175 of mottling.
      heat = heat * (1.0 + hotCore) + grain * 0.35;
      image.setPixel(x, y, FireStep(heat));
    }
  }
  Rng rng(seed);
  for (int i = 0; i < sparks; ++i) {
    const double a = rng.Range(0.0, 6.2831853);
    // Sparks sit just beyond the radius, and the y offset is divided by 1.08 so they follow the
    // same squashed shape as the ball.
    const double r = radius * rng.Range(1.0, 1.45);
    const int x = static_cast<int>(kCx + std::cos(a) * r);
    const int y = static_cast<int>(kCy + std::sin(a) * r / 1.08);
    // Sparks that fall outside the frame are dropped rather than moved to an edge.
    if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
    image.setPixel(x, y, rng.Unit() < 0.5 ? kFire[2] : kFire[4]);
  }
  return image;
}

QImage Flash() {
  QImage image(kW, kH, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const int cx = static_cast<int>(kCx);
  const int cy = static_cast<int>(kCy);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // With whole-number offsets, spike < 0.5 only where dx or dy is 0. The axis spikes therefore
      // cover distances 6 to 9, the first two in step 1 and the last two in step 3.
      const double dx = x - cx;
      const double dy = y - cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      // A round core and four short spikes.
      const double spike = std::min(std::abs(dx), std::abs(dy));
      const double len = std::max(std::abs(dx), std::abs(dy));
      if (d <= 3.2) {
        image.setPixel(x, y, kFire[0]);
      } else if (d <= 5.2) {
        image.setPixel(x, y, kFire[d <= 4.2 ? 1 : 2]);
      } else if (spike < 0.5 && len <= 9) {
        image.setPixel(x, y, kFire[len <= 7 ? 1 : 3]);
      } else if (std::abs(std::abs(dx) - std::abs(dy)) < 0.5 && len <= 5) {
        image.setPixel(x, y, kFire[2]);
      }
    }
  }
  return image;
}

QImage SmokeRemnants() {
  QImage image(kW, kH, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // The fixed seed gives the same puffs every run. Each puff takes three draws in order, so the
  // embers below shift if the puff count changes.
  Rng rng(404);
  struct Puff {
    double x, y, r;
  };
  // The puffs drift apart and a little upwards.
  Puff puffs[11];
  for (int i = 0; i < 11; ++i) {
    Puff& p = puffs[i];
    const double a = i * 6.2831853 / 11.0 + rng.Range(-0.25, 0.25);
    const double dist = rng.Range(8.0, 22.0);
    p = {kCx + std::cos(a) * dist, kCy - 3.0 + std::sin(a) * dist * 0.8, rng.Range(3.0, 6.0)};
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      double best = -1.0;
      for (const Puff& p : puffs) {
        const double dx = x + 0.5 - p.x;
        const double dy = y + 0.5 - p.y;
        // best keeps the largest value over all puffs: 1 at a puff's centre, 0 at its radius, and
        // below zero beyond it.
        best = std::max(best, 1.0 - std::sqrt(dx * dx + dy * dy) / p.r);
      }
      // Pixels more than 1.3 radii from every puff are skipped. The noise below adds at most 0.45,
      // so pixels nearer than that can still show a frayed edge.
      if (best <= -0.3) continue;
      const double v = best + (Fbm(x * 0.35, y * 0.35, 77, 3) - 0.5) * 0.9;
      if (v <= 0.0) continue;
      const int steps = static_cast<int>(std::size(kSmoke));
      // Example: v = 0.5 gives (1 - 0.5) * 5 = 2.5, which is step 2.
      const int i = std::clamp(static_cast<int>((1.0 - v) * steps), 0, steps - 1);
      image.setPixel(x, y, kSmoke[i]);
    }
  }
  // A few embers still glowing.
  for (int i = 0; i < 9; ++i) {
    // Int(0, 10) picks one of the 11 puffs.
    const Puff& p = puffs[static_cast<size_t>(rng.Int(0, 10))];
    const int x = static_cast<int>(p.x + rng.Range(-2.0, 2.0));
    const int y = static_cast<int>(p.y + rng.Range(-2.0, 2.0));
    if (x >= 0 && y >= 0 && x < kW && y < kH) image.setPixel(x, y, kFire[i % 2 ? 4 : 5]);
  }
  return image;
}

}  // namespace

std::vector<QImage> ExplosionArt() {
  // The stages run flash, small fireball, large fireball, then smoke. main checks this count
  // against the game's sprite list.
  return {Flash(), Fireball(15.0, 0.2, 11, 10), Fireball(31.0, 0.6, 23, 28), SmokeRemnants()};
}

}  // namespace artgen
