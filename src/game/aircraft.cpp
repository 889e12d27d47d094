#include "game/game.h"

namespace torvane {

void Game::SpawnPlane() {}
void Game::MovePlanes() {}

}  // namespace torvane
