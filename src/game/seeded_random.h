// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <random>

#include "game/seams.h"

namespace torvane {

// Uniform draws in [0, 1) from a Mersenne Twister, which the C++ standard defines to the
// bit, so that the same seeds give the same draws on every machine. Each Reseed() takes
// the next seed from `seeds`.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(SeedSource& seeds) : seeds_(seeds) {}
  void Reseed() override { engine_.seed(seeds_.NextSeed()); }
  // The generator's whole state, taken and put back by a replay's seek.
  const std::mt19937& Engine() const { return engine_; }
  void RestoreEngine(const std::mt19937& engine) { engine_ = engine; }
  float Next() override {
    // 24 random bits scaled by 2^-24 are exact in a float and never reach 1.0f, which
    // std::uniform_real_distribution<float> can return.
    return static_cast<float>(engine_() >> 8) * 0x1p-24f;
  }

 private:
  SeedSource& seeds_;
  std::mt19937 engine_;
};

// The same seeds from the same start on every run: a SplitMix64 sequence, folded to 32 bits.
class SequenceSeeds : public SeedSource {
 public:
  explicit SequenceSeeds(uint64_t start) : state_(start) {}
  uint32_t NextSeed() override {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z ^ (z >> 32));
  }

 private:
  uint64_t state_;
};

}  // namespace torvane
