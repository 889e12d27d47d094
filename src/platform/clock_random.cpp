#include "platform/clock_random.h"

#include <chrono>

namespace torvane {

ClockSeededRandom::ClockSeededRandom() {
  Reseed();
}

void ClockSeededRandom::Reseed() {
  const auto ns = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::mt19937::result_type>(ns ^ (ns >> 32)));
}

float ClockSeededRandom::Next() {
  // 24 random bits scaled by 2^-24 are exact in a float and never reach 1.0f, which
  // std::uniform_real_distribution<float> can return.
  return static_cast<float>(engine_() >> 8) * 0x1p-24f;
}

}  // namespace torvane
