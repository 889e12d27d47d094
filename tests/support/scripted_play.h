#pragma once

#include <cstdint>

#include "support/fakes.h"

namespace torvane::testing {

// The same draws on every machine: the top 24 bits of a 32-bit LCG, exact in a float.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
  }

 private:
  uint32_t state_;
};

// What the player of the scripted game does in each frame: steers, fires, summons the
// creature once and sits still under the aircraft at the end.
void HoldKeys(FakeKeys& keys, int frame);

// Leaves the silhouette layer as the renderer would: the ammunition icons, the ship, the
// creature and the cruising submarines, black on white. Only the icons keep the disc of
// the charge picture; the rest are their pictures' bounding boxes.
void PaintSilhouettes(const World& w, FakeSilhouette& picture);

}  // namespace torvane::testing
