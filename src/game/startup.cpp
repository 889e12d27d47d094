#include "game/game.h"

namespace torvane {

namespace {
constexpr int16_t kStartShipX = 200;
constexpr int16_t kStartShipY = 104;
constexpr int16_t kFullStrength = 20;
}  // namespace

void Game::SetStartingState() {
  w.MineCount = 0;
  w.SkipKeys = true;
  s_.random.Reseed();
  w.Facing = static_cast<int16_t>(IntPart(2.0 * s_.random.Next() + 1.0));
  w.Ammo = kMagazine;
  w.ShipX = kStartShipX;
  w.ShipY = kStartShipY;
  w.Strength = kFullStrength;
  w.SceneIndex = static_cast<int32_t>(RoundHalfEven(1000.0 * s_.random.Next()) % kSceneCount);
}

void Game::AdvanceScene() {
  w.SceneIndex += 1;
  if (w.SceneIndex >= kSceneCount) w.SceneIndex = 0;
}

void Game::TogglePause() {
  w.Paused = !w.Paused;
}

}  // namespace torvane
