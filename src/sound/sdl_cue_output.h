// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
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
// one still sounding. Every cue that finds no working device tries to open one, so a
// device that was busy, missing or lost (the sound server went away) is used from the
// first cue after it is back. That attempt is kept cheap: SDL's audio subsystem stays up
// between attempts, since starting it asks every sound driver in turn, some milliseconds
// of work; on SDL's PulseAudio driver, which connects afresh for each device, the server
// is asked first whether it is there; and on a driver SDL fell back to because the server
// was away when it started, the server is asked after a failed open, and the subsystem
// is started again once it answers.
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

  // Read by the tests, which cannot hear whether a device was opened, closed or fed.
  // False too for a device that SDL has found lost and the next cue has yet to replace.
  bool IsOpen() const;
  // Bytes queued and not yet handed to the device.
  uint32_t QueuedBytes() const;

 private:
  bool EnsureOpen();
  bool OpenDevice();
  bool StartSubsystem();
  bool OpenOnCurrentDriver();
  void CloseDevice();
  void QuietAlsa();
  void ReleaseAlsa();

  // ALSA's library, held while its error messages are turned off.
  void* alsa_ = nullptr;
  bool subsystemUp_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
};

}  // namespace torvane
