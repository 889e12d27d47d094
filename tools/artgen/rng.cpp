// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rng.h"

namespace artgen {
namespace {

double Lattice(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by 2^24, so results lie in [0, 1). Unsigned arithmetic
  // wraps, so negative cell coordinates hash as well.
  return static_cast<double>(h & 0xFFFFFFu) / 16777216.0;
}

double Smooth(double t) {
  // 3t^2 - 2t^3 has zero slope at 0 and 1, so neighbouring cells meet without creases.
  return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
  // Flooring rather than truncating puts negative coordinates in the cell below, which keeps the
  // fraction in [0, 1).
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const double tx = Smooth(x - fx);
  const double ty = Smooth(y - fy);
  const double a = Lattice(ix, iy, seed);
  const double b = Lattice(ix + 1, iy, seed);
  const double c = Lattice(ix, iy + 1, seed);
  const double d = Lattice(ix + 1, iy + 1, seed);
  // A bilinear blend of the four corners: first along x on both rows, then between the rows along
  // y.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fbm(double x, double y, uint32_t seed, int octaves) {
  double sum = 0.0;
  double amp = 0.5;
  double norm = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u);
    norm += amp;
    amp *= 0.5;
    x *= 2.0;
    y *= 2.0;
  }
  // Each octave halves the weight, doubles the frequency and shifts the seed by 101. Dividing by
  // the summed weights (0.875 for three octaves) keeps the result in [0, 1).
  return sum / norm;
}

}  // namespace artgen
