#include "game/game.h"

namespace torvane {

void Game::DropBombs() {}
void Game::BombHitTest(int) {}

}  // namespace torvane
