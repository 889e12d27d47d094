#include "game/game.h"

namespace torvane {

void Game::SetStartingState() {
  w.MineCount = 0;
  w.SkipKeys = true;
  s_.random.Reseed();
  w.Facing = static_cast<int16_t>(IntPart(2.0 * s_.random.Next() + 1.0));
  w.Ammo = 7;
  w.ShipX = 200;
  w.ShipY = 104;
  w.Strength = 20;
  w.SceneIndex = static_cast<int32_t>(RoundHalfEven(1000.0 * s_.random.Next()) % 6);
}

void Game::AdvanceScene() {
  w.SceneIndex += 1;
  if (w.SceneIndex >= 6) w.SceneIndex = 0;
}

void Game::TogglePause() {
  w.Paused = !w.Paused;
}

}  // namespace torvane
