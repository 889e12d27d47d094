#include "game/game.h"

namespace torvane {

void Game::SpawnExplosion(int, int) {}
void Game::AnimateExplosions() {}

}  // namespace torvane
