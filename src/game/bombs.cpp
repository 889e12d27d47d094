// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

#include "game/game.h"
#include "game/texts.h"

namespace torvane {

namespace {
constexpr int kBelowPlane = 14;
constexpr int kLeftwardOffset = 20;
constexpr int kRightwardOffset = 4;
constexpr DrawRange kBombsPerPlane{3.0, 7.0};
}  // namespace

void Game::DropBombs() {
  for (int i = 1; i <= w.Planes.kLast; ++i) {
    PlaneRec& p = w.Planes[i];
    // A plane with no bombs left is armed once, on a frame where it is strictly inside the ship's
    // span. It gets 3 to 9 bombs from a freshly reseeded draw, then drops one each frame, starting
    // this one.
    if (p.BombsLeft <= 0) {
      const bool overShip = w.ShipX < p.X && p.X < w.ShipX + kShipWidth;
      if (!p.Active || p.HasBombed || !overShip) continue;
      s_.random.Reseed();
      p.BombsLeft = static_cast<int16_t>(kBombsPerPlane.Pick(s_.random.Next()));
      p.HasBombed = true;
    }
    // The limit holds back this aircraft and every later one for the rest of the frame.
    if (w.BombCount == kBombSlots) return;
    ++w.BombCount;
    --p.BombsLeft;
    BombRec& b = w.Bombs[FirstFreeOrLast(w.Bombs)];
    b.Active = true;
    // The bomb keeps the plane's horizontal speed and starts 14 pixels below it, 20 right of a
    // leftward plane's X or 4 right of a rightward one's.
    b.VX = Fixed::FromInt(p.Dir == direction::kLeft ? -p.Speed : p.Speed);
    b.X = static_cast<int16_t>(p.X +
                               (p.Dir == direction::kLeft ? kLeftwardOffset : kRightwardOffset));
    b.Y = static_cast<int16_t>(p.Y + kBelowPlane);
  }
}

void Game::BombHitTest(int i) {
  BombRec& b = w.Bombs[i];
  const int32_t colour = s_.silhouette.GetPixel(b.X, b.Y);
  // A white or invalid pixel is a miss. A hit costs one strength and frees the bomb. At zero or
  // below, the game pauses with strength clamped to 0.
  if (colour == kWhite || colour == kInvalidColour) return;
  --w.Strength;
  b = BombRec{};
  --w.BombCount;
  s_.sound.PlaySnd(cues::kHit);
  if (w.Strength <= 0) {
    w.Paused = true;
    w.Strength = 0;
    s_.dialogs.Information(QString::fromUtf8(texts::kWindowTitle), texts::Tr(texts::kGameOver));
  }
}

}  // namespace torvane
