#pragma once

#include <SDL2/SDL_audio.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/async_cue_player.h"

namespace torvane {

// Reads the wave file at `path` and converts its samples to `target` (format, channels,
// rate). Empty when the file is missing, unreadable, not a wave SDL understands, or holds
// no sound. Needs no audio device.
std::vector<uint8_t> LoadWaveCue(const std::string& path, const SDL_AudioSpec& target);

// Cues through SDL's audio device: each one is read from its file, converted to the
// device's format and queued after the queue is cleared, so the newest cue cuts off the
// one still sounding. A device that cannot be opened is tried again at the first cue once
// `retryAfter` has passed, not at every cue: each attempt asks every sound driver in turn,
// some milliseconds of work that finds nothing new on most machines. One that is lost
// (the sound server went away) is reopened at the next cue.
class SdlCueOutput : public CueOutput {
 public:
  // What every cue is converted to before it is queued.
  static constexpr int kRate = 44100;
  static constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
  static constexpr int kChannels = 1;
  static constexpr std::chrono::milliseconds kRetryAfter{3000};

  explicit SdlCueOutput(std::chrono::milliseconds retryAfter = kRetryAfter)
      : retryAfter_(retryAfter) {}
  ~SdlCueOutput() override;
  SdlCueOutput(const SdlCueOutput&) = delete;
  SdlCueOutput& operator=(const SdlCueOutput&) = delete;

  void Open() override;
  bool Play(const std::string& path) override;
  void Close() override;

  // Read by the tests, which cannot hear whether a device was opened, closed or fed.
  bool IsOpen() const { return device_ != 0; }
  // Bytes queued and not yet handed to the device.
  uint32_t QueuedBytes() const;

 private:
  bool EnsureOpen();
  bool OpenDevice();
  void QuietAlsa();
  void ReleaseAlsa();

  // ALSA's library, held while its error messages are turned off.
  void* alsa_ = nullptr;
  bool subsystemUp_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  const std::chrono::milliseconds retryAfter_;
  std::optional<std::chrono::steady_clock::time_point> failedAt_;
};

}  // namespace torvane
