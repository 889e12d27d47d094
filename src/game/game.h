// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// The services the rules reach the outside world through.
struct Seams {
  Clock& clock;
  KeyPoller& keys;
  Random& random;
  SoundPlayer& sound;
  const Silhouette& silhouette;
  Dialogs& dialogs;
};

// The game's rules over one World. Each procedure keeps the name and the order of
// effects the rest of the game relies on; they are spread over one file per subject.
class Game {
 public:
  explicit Game(Seams seams) : s_(seams) {}

  World w;

  // Start-up (startup.cpp): the starting state, including the random facing and scene draw.
  void SetStartingState();
  // Scene advance: the next scene, wrapping 6 round to 0 (startup.cpp).
  void AdvanceScene();
  // Pause toggle (startup.cpp).
  void TogglePause();

  // Player (ship.cpp, charges.cpp, projectiles.cpp, charge_hits.cpp, creature.cpp).
  void DoKeys();
  void DropMine();
  void RefillAmmo();
  void MoveShots();
  void MineHitTest(int i);
  void AddScore(int j);
  void CheckZindelKey();
  void ZindelStep();

  // Enemies (submarines.cpp, aircraft.cpp, bombs.cpp, explosions.cpp).
  void SpawnSub();
  void MoveSubs();
  void SpawnPlane();
  void MovePlanes();
  void DropBombs();
  void BombHitTest(int i);
  void SpawnExplosion(int x, int y);
  void AnimateExplosions();

 private:
  // The first slot whose Active is false, scanning upwards from 1; when slots 1 to N-1
  // are all busy, the last slot, whatever it holds.
  template <typename T, int N>
  static int FirstFreeOrLast(const Table<T, N>& table) {
    for (int slot = 1; slot < N; ++slot)
      if (!table[slot].Active) return slot;
    return N;
  }

  // Submarines and aircraft enter at this x from the right and leave once beyond it; each
  // enters from the left at an x of its own, one width off the board.
  static constexpr int16_t kRightEntryX = 402;
  // A spawn goes ahead when a fresh draw times this is below the spawn's chance.
  static constexpr double kSpawnChanceDivisor = 130.0;

  // Reseeds and draws once: whether a submarine or an aircraft of `chance` appears.
  bool SpawnDrawn(double chance) {
    s_.random.Reseed();
    return s_.random.Next() * kSpawnChanceDivisor < chance;
  }

  // Places a new submarine or aircraft at the edge it enters from, by one draw: the left
  // edge, moving right, when the integer part of 2r + 1 is 1; else the right edge.
  template <typename Rec>
  void EnterAtRandomEdge(Rec& rec, int16_t leftX) {
    if (IntPart(2.0 * s_.random.Next() + 1.0) == 1) {
      rec.X = leftX;
      rec.Dir = direction::kRight;
    } else {
      rec.X = kRightEntryX;
      rec.Dir = direction::kLeft;
    }
  }

  Seams s_;
};

}  // namespace torvane
