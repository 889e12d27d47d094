// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cues.h"

#include <cmath>

#include "sound_cues.h"
#include "synth.h"

namespace wavgen {

namespace {

// Truncates toward zero, so 0.35 s at 22050 Hz gives 7717 samples rather than 7717.5.
size_t Samples(double seconds) {
  return static_cast<size_t>(seconds * kRate);
}

struct Chirp {
  double start, length;  // seconds
  double from, to;       // Hz
};

// Sine chirps with a touch of second harmonic and vibrato, so they sound alive.
std::vector<float> Chirps(std::initializer_list<Chirp> chirps, double total) {
  // Every chirp adds into this one buffer, so overlapping chirps sum and a chirp that runs past
  // `total` is cut off by the loop bound.
  std::vector<float> out(Samples(total));
  for (const Chirp& c : chirps) {
    // Fresh oscillators for each chirp, so each one starts at phase 0.
    Oscillator tone;
    Oscillator overtone;
    const size_t first = Samples(c.start);
    for (size_t i = first; i < out.size(); ++i) {
      const double t = static_cast<double>(i - first) / kRate;
      // `t` counts from this chirp's own start, and the loop stops once its length has passed.
      if (t > c.length) break;
      // Exponential glide with a 28 Hz vibrato of plus or minus 1.5 percent, so a 1000 Hz point
      // wobbles between 985 and 1015 Hz.
      const double f =
          Glide(t, c.length, c.from, c.to) * (1.0 + 0.015 * std::sin(2 * kPi * 28 * t));
      const double v = tone.Step(f) + 0.25 * overtone.Step(2 * f);
      // An 8 ms rise and a 30 ms fall keep each chirp from clicking at its edges.
      out[i] += static_cast<float>(v * Window(t, c.length, 0.008, 0.03));
    }
  }
  return out;
}

}  // namespace

std::vector<float> Hit() {
  constexpr double kLength = 0.35;
  std::vector<float> out(Samples(kLength));
  Oscillator body;
  // A fixed seed makes the knock identical on every run.
  Noise noise(0x5EA5u);
  LowPass knock;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A falling low tone, driven into soft clipping so small speakers still hear it.
    const double thud =
        std::tanh(2.5 * body.Step(Glide(t, 0.12, 170, 55))) * AttackDecay(t, 0.002, 0.09);
    // Noise low-passed at 1800 Hz with an 18 ms decay gives the short hull knock, weighted 1.6
    // against the thud.
    const double hull = knock.Step(noise.Next(), 1800) * AttackDecay(t, 0.001, 0.018);
    out[i] = static_cast<float>(thud + 1.6 * hull);
  }
  Finish(out, 0.80, 0.04);
  return out;
}

std::vector<float> Explo() {
  constexpr double kLength = 0.90;
  std::vector<float> out(Samples(kLength));
  Noise noise(0xB00Eu);
  LowPass first;
  LowPass second;
  Oscillator rumble;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The cutoff slides from 2400 Hz down to 160 Hz over the whole cue, and the two one-pole
    // stages in series roll off more steeply than one.
    const double cutoff = Glide(t, kLength, 2400, 160);
    const double roar = second.Step(first.Step(noise.Next(), cutoff), cutoff);
    // The rumble glides from 75 Hz to 38 Hz over 0.5 s, then holds 38 Hz.
    const double low = std::tanh(2.0 * rumble.Step(Glide(t, 0.5, 75, 38)));
    const double v =
        3.0 * roar * AttackDecay(t, 0.004, 0.24) + 0.5 * low * AttackDecay(t, 0.01, 0.2);
    out[i] = static_cast<float>(v);
  }
  Finish(out, 0.85, 0.08);
  return out;
}

std::vector<float> Zindel2() {
  // The first chirp ends at 0.075 s and the second starts at 0.115 s, leaving a 40 ms gap; the
  // second ends at 0.21 s, within the 0.23 s buffer.
  std::vector<float> out = Chirps({{0.0, 0.075, 1000, 1900}, {0.115, 0.095, 1200, 2400}}, 0.23);
  Finish(out, 0.2, 0.01);
  return out;
}

std::vector<float> Zindel() {
  // The gap runs from 0.11 s to 0.16 s, and the second chirp ends at 0.33 s of the 0.35 s buffer.
  std::vector<float> out = Chirps({{0.0, 0.11, 1800, 950}, {0.16, 0.17, 1450, 620}}, 0.35);
  Finish(out, 0.2, 0.01);
  return out;
}

std::vector<float> Synthesize(std::string_view name) {
  namespace cues = torvane::cues;
  if (name == cues::kHit) return Hit();
  if (name == cues::kExplo) return Explo();
  if (name == cues::kZindel) return Zindel();
  if (name == cues::kZindel2) return Zindel2();
  // An empty vector marks an unmatched name, and main stops with an error on it.
  return {};
}

std::vector<Cue> AllCues() {
  std::vector<Cue> all;
  // Output follows the order of `kAll`, and each name is synthesized once.
  for (std::string_view name : torvane::cues::kAll)
    all.push_back({std::string(name), Synthesize(name)});
  return all;
}

}  // namespace wavgen
