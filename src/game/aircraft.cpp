// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

namespace torvane {

namespace {
constexpr double kPlaneChance = 20.0;
constexpr int16_t kPlaneLeftEntryX = -31;
constexpr int16_t kPlaneSpeed = 4;
}  // namespace

// Nothing spawns when every plane slot is taken or the chance draw fails. A new plane takes the
// first free slot (or the last), enters at a random edge at 4 pixels a frame, and has not yet
// bombed.
void Game::SpawnPlane() {
  if (w.PlaneCount == kPlaneSlots) return;
  if (!SpawnDrawn(kPlaneChance)) return;
  ++w.PlaneCount;
  PlaneRec& p = w.Planes[FirstFreeOrLast(w.Planes)];
  p.Active = true;
  EnterAtRandomEdge(p, kPlaneLeftEntryX);
  p.Y = static_cast<int16_t>(kPlaneY.Pick(s_.random.Next()));
  p.HasBombed = false;
  p.Speed = kPlaneSpeed;
}

void Game::MovePlanes() {
  for (PlaneRec& p : w.Planes) {
    if (!p.Active) continue;
    const int velocity = p.Dir == direction::kRight ? p.Speed : -p.Speed;
    p.X = static_cast<int16_t>(p.X + velocity);
    // A plane past either entry X is cleared and uncounted. For example, a leftward plane at -29
    // moves to -33 and is removed.
    if (p.X < kPlaneLeftEntryX || p.X > kRightEntryX) {
      p = PlaneRec{};
      --w.PlaneCount;
    }
  }
}

}  // namespace torvane
