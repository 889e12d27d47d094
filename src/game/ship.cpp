// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
const Fixed kPushSpeed = Fixed::FromRaw(15000);  // 1.5
const Fixed kPushThreshold = Fixed::FromInt(1);
const Fixed kTopSpeed = Fixed::FromInt(6);
constexpr double kGrowth = 1.06;
constexpr double kDrag = 1.1;
}  // namespace

void Game::DoKeys() {
  if (w.SkipKeys) {
    w.SkipKeys = false;
    return;
  }
  // The right arrow is asked about only when the left one is not pressed, so a press of
  // the right arrow made meanwhile is still latched for the next poll.
  if (s_.keys.Pressed(Key::Left)) {
    if (w.ShipSpeed >= -kPushThreshold) w.ShipSpeed = -kPushSpeed;
    w.ShipSpeed = w.ShipSpeed.Times(kGrowth);
    w.Facing = direction::kLeft;
  } else if (s_.keys.Pressed(Key::Right)) {
    if (w.ShipSpeed <= kPushThreshold) w.ShipSpeed = kPushSpeed;
    w.ShipSpeed = w.ShipSpeed.Times(kGrowth);
    w.Facing = direction::kRight;
  } else {
    w.ShipSpeed = w.ShipSpeed.DividedBy(kDrag);
  }
  if (s_.keys.Pressed(Key::Space)) DropMine();
  if (w.ShipSpeed < -kTopSpeed) w.ShipSpeed = -kTopSpeed;
  if (w.ShipSpeed > kTopSpeed) w.ShipSpeed = kTopSpeed;
  int64_t x = (Fixed::FromInt(w.ShipX) + w.ShipSpeed).Rounded();
  if (x < 0) x = 0;
  if (x > kShipXMax) x = kShipXMax;
  w.ShipX = static_cast<int16_t>(x);
}

}  // namespace torvane
