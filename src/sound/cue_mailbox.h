#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

namespace torvane {

// Hands cue names from the game's thread to the sound worker. Holds at most one request:
// a newer one replaces a request the worker has not taken yet, so the latest always wins.
class CueMailbox {
 public:
  CueMailbox();

  // Never waits for the worker. Names up to the reserved length cost no allocation.
  void Post(std::string_view name);

  // Waits for a request and moves it into `name`; false once the mailbox is closed,
  // even with a request still waiting.
  bool Take(std::string& name);

  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool hasPending_ = false;
  bool closed_ = false;
};

}  // namespace torvane
