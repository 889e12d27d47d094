// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <cstdint>

namespace artgen {

// A small generator of our own so that every run draws the same detail on every machine
// (the standard distributions are free to differ between libraries).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + static_cast<int>(Unit() * (hi - lo + 1)); }

 private:
  uint64_t state_;
};

// Smooth value noise in [0, 1), the same for the same (x, y, seed).
double ValueNoise(double x, double y, uint32_t seed);
// A few octaves of value noise, in [0, 1).
double Fbm(double x, double y, uint32_t seed, int octaves);

}  // namespace artgen
