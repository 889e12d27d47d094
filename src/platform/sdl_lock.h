#pragma once

#include <mutex>

namespace torvane {

// SDL counts the users of its subsystems without a lock, and the sound worker and the
// game's thread both start and stop subsystems: each holds this lock while it does.
inline std::mutex& SdlLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace torvane
