#include "game/game.h"

namespace torvane {

void Game::SpawnSub() {}
void Game::MoveSubs() {}

}  // namespace torvane
