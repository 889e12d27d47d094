#include "sound/cue_path.h"

namespace torvane {

std::string CuePath(std::string_view programDir, std::string_view name) {
  std::string path;
  path.reserve(programDir.size() + name.size() + 5);
  path.append(programDir).append("/").append(name).append(".wav");
  return path;
}

}  // namespace torvane
