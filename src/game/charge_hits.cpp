// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>

#include "game/game.h"

namespace torvane {

namespace {
constexpr int kProbeSpan = 6;
constexpr int kSubBoxRight = 36;
constexpr int kSubBoxBottom = 10;

bool Touches(int32_t colour) {
  return colour != kWhite && colour != kInvalidColour;
}
}  // namespace

void Game::MineHitTest(int i) {
  MineRec& m = w.Mines[i];
  struct Probe {
    int x, y;
    int32_t colour;
  };
  std::array<Probe, 4> probes{{{m.X, m.Y, 0},
                               {m.X + kProbeSpan, m.Y, 0},
                               {m.X + kProbeSpan, m.Y + kProbeSpan, 0},
                               {m.X, m.Y + kProbeSpan, 0}}};
  for (Probe& p : probes) p.colour = s_.silhouette.GetPixel(p.x, p.y);
  for (const Probe& p : probes) {
    if (!Touches(p.colour)) continue;
    // Every slot is tested, free or sinking: wrecks leave no silhouette, but a wreck whose
    // box holds the touching point is credited again all the same.
    for (int j = 1; j <= w.Subs.kLast; ++j) {
      const SubRec& sub = w.Subs[j];
      if (sub.X <= p.x && p.x <= sub.X + kSubBoxRight && sub.Y <= p.y &&
          p.y <= sub.Y + kSubBoxBottom)
        AddScore(j);
    }
    SpawnExplosion(m.X, m.Y);
    m = MineRec{};
    --w.MineCount;
    return;
  }
}

void Game::AddScore(int j) {
  SubRec& sub = w.Subs[j];
  w.Score += sub.Points;
  if (sub.Active) {
    sub.Points = 0;
    sub.Speed = 0;
    sub.SinkStep = 1;
    --w.SubCount;
  }
}

}  // namespace torvane
