#include "sound/cue_mailbox.h"

namespace torvane {

namespace {
constexpr size_t kReservedName = 64;
}

CueMailbox::CueMailbox() {
  pending_.reserve(kReservedName);
}

void CueMailbox::Post(std::string_view name) {
  {
    std::lock_guard lock(mutex_);
    pending_.assign(name);
    hasPending_ = true;
  }
  wake_.notify_one();
}

bool CueMailbox::Take(std::string& name) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return hasPending_ || closed_; });
  if (closed_) return false;
  // Swapping keeps both buffers' capacity, so Post stays free of allocation.
  if (name.capacity() < kReservedName) name.reserve(kReservedName);
  name.swap(pending_);
  hasPending_ = false;
  return true;
}

void CueMailbox::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  wake_.notify_all();
}

}  // namespace torvane
