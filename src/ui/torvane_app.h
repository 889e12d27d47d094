#pragma once

namespace torvane {

// Builds every part of the game, wires them together and runs it.
int RunTorvane(int argc, char** argv);

}  // namespace torvane
