#include "game/game.h"

namespace torvane {

void Game::CheckZindelKey() {}
void Game::ZindelStep() {}

}  // namespace torvane
