#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "game/fixed.h"

namespace torvane {

// A table of fixed size whose slots are numbered from 1, as everywhere in the game.
template <typename T, int N>
class Table {
 public:
  static constexpr int kLast = N;

  T& operator[](int slot) { return slots_[static_cast<size_t>(slot - 1)]; }
  const T& operator[](int slot) const { return slots_[static_cast<size_t>(slot - 1)]; }

  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::array<T, N> slots_{};
};

// One depth charge.
struct MineRec {
  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
};

// One submarine. Dir: 1 moving left, 2 moving right.
struct SubRec {
  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
  int16_t Points = 0;
  int16_t Dir = 0;
  int16_t Speed = 0;
  int16_t SinkStep = 0;
};

// One aircraft. Dir: 1 moving left, 2 moving right.
struct PlaneRec {
  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
  int16_t Dir = 0;
  int16_t Speed = 0;
  int16_t BombsLeft = 0;
  bool HasBombed = false;
};

// One bomb; (X, Y) is the pixel that is tested and drawn first.
struct BombRec {
  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
  Fixed VX;
};

// One explosion; Frame 0..11 picks picture Frame / 3.
struct ExplosionRec {
  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
  int16_t Frame = 0;
};

// One leaderboard entry.
struct ScoreRec {
  QString Name;
  int32_t Points = 0;
  QString Date;
};

// The sizes of the game's tables.
inline constexpr int kMineSlots = 30;
inline constexpr int kSubSlots = 30;
inline constexpr int kScoreSlots = 10;
inline constexpr int kPlaneSlots = 10;
inline constexpr int kBombSlots = 30;
inline constexpr int kExplosionSlots = 10;

using ScoreTable = Table<ScoreRec, kScoreSlots>;

// The most depth charges the ship carries; it starts with a full magazine.
inline constexpr int16_t kMagazine = 7;
// The scenes the board cycles through.
inline constexpr int32_t kSceneCount = 6;

// The whole state of one game. It starts zeroed, receives its starting values once at
// start-up and is never reset: a new game is a new start of the program.
struct World {
  int16_t ShipX = 0;
  int16_t ShipY = 0;
  int16_t Ammo = 0;
  int16_t Facing = 0;  // 1 facing left, 2 facing right
  int16_t Strength = 0;
  int32_t Score = 0;
  Fixed ShipSpeed;
  Fixed LastShotTime;
  Table<MineRec, kMineSlots> Mines;
  Table<SubRec, kSubSlots> Subs;
  ScoreTable Scores;
  Table<PlaneRec, kPlaneSlots> Planes;
  Table<BombRec, kBombSlots> Bombs;
  Table<ExplosionRec, kExplosionSlots> Explosions;
  int16_t ZindelX = 0;
  int16_t ZindelY = 0;
  bool ZindelActive = false;
  int16_t ZindelFrame = 0;
  int16_t PlaneCount = 0;
  int16_t SubCount = 0;
  int16_t MineCount = 0;
  int16_t BombCount = 0;
  bool ExitPending = false;
  bool Paused = false;

  // Owned by the main window in spirit, kept here so the rules can reach them.
  bool SkipKeys = false;
  int32_t SceneIndex = 0;
};

// Board geometry shared by the rules and the renderer.
inline constexpr int kBoardWidth = 406;
inline constexpr int kBoardHeight = 362;
inline constexpr int kShipWidth = 53;
inline constexpr int kShipHeight = 14;

}  // namespace torvane
