// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "game/fixed.h"

namespace torvane {

// Debug and sanitizer builds check every slot number: a slot outside its table would reach
// a neighbouring field of World, where AddressSanitizer sees nothing wrong. Release builds
// pay nothing.
#if !defined(NDEBUG) || defined(TORVANE_CHECK_SLOTS)
inline constexpr bool kSlotChecks = true;
#else
inline constexpr bool kSlotChecks = false;
#endif

// Stops the program at once with a message naming the table and the slot.
[[noreturn]] void SlotOutOfRange(const char* table, int slot, int size);

// A table of fixed size whose slots are numbered from 1, as everywhere in the game. Its
// record type names it (T::kTable) for the message of a slot out of range.
template <typename T, int N>
class Table {
 public:
  static constexpr int kLast = N;

  T& operator[](int slot) { return slots_[Index(slot)]; }
  const T& operator[](int slot) const { return slots_[Index(slot)]; }

  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  static size_t Index(int slot) {
    if constexpr (kSlotChecks) {
      if (slot < 1 || slot > N) [[unlikely]]
        SlotOutOfRange(T::kTable, slot, N);
    }
    return static_cast<size_t>(slot - 1);
  }

  std::array<T, N> slots_{};
};

// One depth charge.
struct MineRec {
  static constexpr const char* kTable = "Mines";

  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
};

// The way a thing faces or moves across the board, as the world holds it: the ship's
// Facing, a submarine's or an aircraft's Dir. Any other value (0 in a slot cleared) is
// neither: the renderer draws no ship for it.
namespace direction {
inline constexpr int16_t kLeft = 1;
inline constexpr int16_t kRight = 2;
}  // namespace direction

// One submarine, moving the way of Dir.
struct SubRec {
  static constexpr const char* kTable = "Subs";

  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
  int16_t Points = 0;
  int16_t Dir = 0;
  int16_t Speed = 0;
  int16_t SinkStep = 0;
};

// One aircraft, flying the way of Dir.
struct PlaneRec {
  static constexpr const char* kTable = "Planes";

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
  static constexpr const char* kTable = "Bombs";

  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
  Fixed VX;
};

// An explosion shows its pictures one after the other, each for the same number of frames.
inline constexpr int kExplosionStages = 4;
inline constexpr int kFramesPerExplosionStage = 3;

// One explosion; Frame picks picture Frame / kFramesPerExplosionStage.
struct ExplosionRec {
  static constexpr const char* kTable = "Explosions";

  int16_t X = 0;
  int16_t Y = 0;
  bool Active = false;
  int16_t Frame = 0;
};

// One leaderboard entry.
struct ScoreRec {
  static constexpr const char* kTable = "Scores";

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
// The scenes the board cycles through; the last shows the first one's picture.
inline constexpr int32_t kSceneCount = 6;
inline constexpr int kScenePictures = kSceneCount - 1;

// The whole state of one game. It starts zeroed, receives its starting values once at
// start-up and is never reset: a new game is a new start of the program.
struct World {
  int16_t ShipX = 0;
  int16_t ShipY = 0;
  int16_t Ammo = 0;
  int16_t Facing = 0;  // a direction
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
// The ship's top row: it moves only across.
inline constexpr int16_t kShipY = 104;
// Where the ship starts, and the furthest right its left edge goes (its hull ends at 399).
inline constexpr int16_t kStartShipX = 200;
inline constexpr int kHullEndXMax = 399;
inline constexpr int kShipXMax = kHullEndXMax - (kShipWidth - 1);
// The heights (top rows) an aircraft, a submarine and the creature are drawn to enter at.
inline constexpr DrawRange kPlaneY{5.0, 35.0};
inline constexpr DrawRange kSubY{130.0, 200.0};
inline constexpr DrawRange kCreatureY{130.0, 150.0};

}  // namespace torvane
