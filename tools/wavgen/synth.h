// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace wavgen {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

// A fixed-seed generator, so that every run writes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  // Uniform in [-1, 1).
  double Next();

 private:
  uint32_t state_;
};

// One-pole low-pass whose cutoff may change from sample to sample.
class LowPass {
 public:
  double Step(double x, double cutoffHz);

 private:
  double y_ = 0.0;
};

// A sine whose frequency may change from sample to sample, starting at phase 0.
class Oscillator {
 public:
  double Step(double frequencyHz);

 private:
  double phase_ = 0.0;
};

// Rises over `attack` seconds from 0 along half a cosine, then falls as exp(-t / decay).
double AttackDecay(double t, double attack, double decay);

// Half-cosine rise over `rise` seconds and fall over `fall` seconds at the end of `length`;
// zero outside [0, length].
double Window(double t, double length, double rise, double fall);

// An exponential glide from `from` to `to` over `length` seconds, then holding `to`.
double Glide(double t, double length, double from, double to);

// Scales to the given peak, then fades the last `fadeSeconds` to silence so the cue ends
// without a click.
void Finish(std::vector<float>& samples, double peak, double fadeSeconds);

}  // namespace wavgen
