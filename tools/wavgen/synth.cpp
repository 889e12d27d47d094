// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "synth.h"

#include <algorithm>
#include <cmath>

namespace wavgen {

// Xorshift with shifts 13, 17 and 5; a zero state would stay zero forever, which the constructor
// prevents by turning seed 0 into 1.
double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double LowPass::Step(double x, double cutoffHz) {
  // Recomputed on each call because the cutoff may change; at 1800 Hz, a = 1 - exp(-0.513) ≈ 0.40.
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
  y_ += a * (x - y_);
  return y_;
}

double Oscillator::Step(double frequencyHz) {
  // The sine is taken before the phase advances, so the first sample is 0, and fmod keeps the
  // phase within one turn.
  const double out = std::sin(phase_);
  phase_ = std::fmod(phase_ + 2.0 * kPi * frequencyHz / kRate, 2.0 * kPi);
  return out;
}

double AttackDecay(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  // At t = attack this gives 1, meeting the end of the rise without a jump.
  return std::exp(-(t - attack) / decay);
}

double Window(double t, double length, double rise, double fall) {
  if (t < 0.0 || t > length) return 0.0;
  if (t < rise) return 0.5 - 0.5 * std::cos(kPi * t / rise);
  if (t > length - fall) return 0.5 - 0.5 * std::cos(kPi * (length - t) / fall);
  return 1.0;
}

double Glide(double t, double length, double from, double to) {
  const double k = std::clamp(t / length, 0.0, 1.0);
  // Geometric interpolation, so halfway from 170 Hz to 55 Hz gives sqrt(170·55) ≈ 96.7 Hz; `from`
  // must be nonzero.
  return from * std::pow(to / from, k);
}

void Finish(std::vector<float>& samples, double peak, double fadeSeconds) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer is left as is, which avoids dividing by zero.
  if (loudest <= 0.0f) return;
  const auto gain = static_cast<float>(peak / loudest);
  const size_t n = samples.size();
  // At 0.04 s this is 882 samples, capped at the buffer length.
  const auto fade = std::min(n, static_cast<size_t>(fadeSeconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    samples[i] *= gain;
    const size_t left = n - 1 - i;
    // `left` counts the samples after this one, so the last sample gets factor 0.
    if (left < fade) {
      samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * left / fade));
    }
  }
}

}  // namespace wavgen
