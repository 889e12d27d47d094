#pragma once

namespace torvane {

// While alive, ALSA's library keeps its error messages to itself. Without a sound server
// SDL falls back to ALSA, whose search for a card that is not there fills stderr.
class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
};

}  // namespace torvane
