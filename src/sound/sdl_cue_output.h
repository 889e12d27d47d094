#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>

#include "sound/cue_output.h"
#include "sound/quiet_alsa.h"

namespace torvane {

// Cues through SDL's audio device: each one is read from its file, converted to the
// device's format and queued after the queue is cleared, so the newest cue cuts off the
// one still sounding. A device that cannot be opened is tried again at the next cue; one
// that is lost (the sound server went away) is reopened.
class SdlCueOutput : public CueOutput {
 public:
  // What every cue is converted to before it is queued.
  static constexpr int kRate = 44100;
  static constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
  static constexpr int kChannels = 1;

  SdlCueOutput() = default;
  ~SdlCueOutput() override;
  SdlCueOutput(const SdlCueOutput&) = delete;
  SdlCueOutput& operator=(const SdlCueOutput&) = delete;

  void Open() override;
  bool Play(const std::string& path) override;
  void Close() override;

  bool IsOpen() const { return device_ != 0; }
  // Bytes queued and not yet handed to the device.
  uint32_t QueuedBytes() const;

 private:
  bool EnsureOpen();

  std::unique_ptr<QuietAlsa> quietAlsa_;
  bool subsystemUp_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
};

}  // namespace torvane
