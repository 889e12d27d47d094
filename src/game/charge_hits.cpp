#include "game/game.h"

namespace torvane {

void Game::MineHitTest(int) {}
void Game::AddScore(int) {}

}  // namespace torvane
