#pragma once

#include <random>

#include "game/seams.h"

namespace torvane {

// Uniform draws in [0, 1) from a generator that reseeds from a high-resolution clock.
class ClockSeededRandom : public Random {
 public:
  ClockSeededRandom();
  void Reseed() override;
  float Next() override;

 private:
  std::mt19937 engine_;
};

}  // namespace torvane
