#pragma once

#include <string>
#include <string_view>

namespace torvane {

// The wave file of a cue: the program's directory, "/", the name, ".wav". The parts are
// joined unchanged; a directory that already ends in "/" gives a doubled separator.
std::string CuePath(std::string_view programDir, std::string_view name);

}  // namespace torvane
