#include "game/game.h"

namespace torvane {

void Game::DoKeys() {}

}  // namespace torvane
