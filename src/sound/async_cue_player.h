#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "game/seams.h"
#include "sound/cue_output.h"

namespace torvane {

// Plays cues on a worker thread so that the game's thread never waits for sound: the
// worker opens the output, then takes the latest request, builds its path and plays it.
class AsyncCuePlayer : public SoundPlayer {
 public:
  // How long the destructor waits for a worker stuck in the output (a sound server that
  // never answers can hold it for half a minute) before leaving it to finish alone.
  static constexpr std::chrono::milliseconds kShutdownGrace{500};

  // `programDir` holds the directory as the file system spells it (bytes, no trailing
  // separator needed).
  AsyncCuePlayer(std::string programDir, std::unique_ptr<CueOutput> output);
  ~AsyncCuePlayer() override;

  AsyncCuePlayer(const AsyncCuePlayer&) = delete;
  AsyncCuePlayer& operator=(const AsyncCuePlayer&) = delete;

  void PlaySnd(std::string_view name) override;

 private:
  struct Shared;
  static void Run(std::shared_ptr<Shared> shared);

  // Shared with the worker, which may outlive this object after a stuck shutdown.
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace torvane
