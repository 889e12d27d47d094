#include "game/game.h"

namespace torvane {

void Game::MoveShots() {}

}  // namespace torvane
