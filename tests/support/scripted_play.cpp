#include "support/scripted_play.h"

namespace torvane::testing {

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

}  // namespace torvane::testing
