#include "game/game.h"

namespace torvane {

void Game::DropMine() {}
void Game::Addammo() {}

}  // namespace torvane
