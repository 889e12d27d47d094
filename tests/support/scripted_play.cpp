// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/scripted_play.h"

namespace torvane::testing {

namespace {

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

}  // namespace

void ScriptDraws(ScriptedRandom& random) {
  Lcg lcg(20240611u);
  for (int i = 0; i < 6000; ++i) random.draws.push_back(lcg.Next());
}

void HoldKeys(FakeKeys& keys, int frame) {
  const int phase = frame % 120;
  const bool weaving = frame > 260 && frame <= 900;  // then it sits still under the aircraft
  const bool left = (frame > 120 && frame <= 200) || (weaving && phase >= 60 && phase < 80);
  const bool right = (frame <= 40) || (weaving && phase < 25);
  const bool fire = frame % 200 < 150;
  const bool summon = frame > 200 && frame <= 206;
  keys.Hold(Key::Left, left);
  keys.Hold(Key::Right, right);
  keys.Hold(Key::Space, fire);
  keys.Hold(Key::E, summon);
}

void PaintSilhouettes(const World& w, FakeSilhouette& picture) {
  picture.Clear();
  const int discWidths[] = {2, 4, 6, 6, 4, 2};
  for (int i = 0; i < w.Ammo; ++i)
    for (int row = 0; row < 6; ++row)
      picture.FillRect(38 + 7 * i + (6 - discWidths[row]) / 2, 5 + row, discWidths[row], 1);
  if (w.Facing == direction::kLeft || w.Facing == direction::kRight)
    picture.FillRect(w.ShipX, w.ShipY, 53, 14);
  if (w.ZindelActive) picture.FillRect(w.ZindelX, w.ZindelY, 23, 12);
  for (const SubRec& s : w.Subs)
    if (s.Active && s.SinkStep == 0) picture.FillRect(s.X, s.Y, 36, 10);
}

}  // namespace torvane::testing
