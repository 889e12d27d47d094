// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/sdl_cue_output.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <QFile>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "sdl/sdl_subsystems.h"
#include "sound/pulse_server.h"
#include "sound/sound_log.h"
#include "sound/sound_stream.h"

namespace torvane {

namespace {

constexpr Uint16 kDeviceSamples = 1024;  // about 23 ms: the most of a cut cue still heard

struct WavFree {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void DiscardAlsaError(const char*, int, const char*, int, const char*, ...) {}

QString FileName(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

bool ServerAnswers() {
  if (PulseServerAnswers()) return true;
  qCInfo(lcSound) << "the sound server does not answer";
  return false;
}

constexpr std::string_view kPulseDriver = "pulseaudio";

// Whether SDL tries its PulseAudio driver before `driver`, in the order SDL_AUDIODRIVER
// lists (names separated by commas) or else in its own: it then runs on `driver` only
// because the server was away when it started.
bool PulseComesBefore(std::string_view driver) {
  if (const char* wanted = SDL_GetHint(SDL_HINT_AUDIODRIVER)) {
    std::string_view rest(wanted);
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const std::string_view name = rest.substr(0, comma);
      if (name == kPulseDriver) return true;
      if (name == driver) return false;
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
  }
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string_view name = SDL_GetAudioDriver(i);
    if (name == kPulseDriver) return true;
    if (name == driver) return false;
  }
  return false;
}

}  // namespace

std::vector<uint8_t> LoadWaveCue(const std::string& path, const SDL_AudioSpec& target) {
  SDL_AudioSpec source{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &source, &raw, &length)) {
    qCInfo(lcSound) << "cannot read" << FileName(path) << "as a wave:" << SDL_GetError();
    return {};
  }
  std::unique_ptr<Uint8, WavFree> data(raw);
  if (length == 0) {
    qCInfo(lcSound) << FileName(path) << "holds no sound";
    return {};
  }

  // The one-shot converter rather than SDL_AudioStream, which keeps back the last few
  // milliseconds of a resampled cue.
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq,
                                       target.format, target.channels, target.freq);
  if (needed < 0) {
    qCInfo(lcSound) << "cannot convert" << FileName(path)
                    << "to the device's format:" << SDL_GetError();
    return {};
  }
  std::vector<uint8_t> samples(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(samples.data(), data.get(), length);
  if (needed == 0) {
    samples.resize(length);
    return samples;
  }
  cvt.buf = samples.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) {
    qCInfo(lcSound) << "cannot convert" << FileName(path)
                    << "to the device's format:" << SDL_GetError();
    return {};
  }
  samples.resize(static_cast<size_t>(cvt.len_cvt));
  return samples;
}

SdlCueOutput::~SdlCueOutput() {
  Close();
}

void SdlCueOutput::Open() {
  EnsureOpen();
}

bool SdlCueOutput::Play(const std::string& path) {
  if (!EnsureOpen()) {
    qCInfo(lcSound) << "not played:" << FileName(path) << "(no sound device)";
    return false;
  }
  std::vector<uint8_t> samples = LoadWaveCue(path, spec_);
  // A cue that cannot be played still silences the one before it: the latest request wins.
  SDL_ClearQueuedAudio(device_);
  if (samples.empty()) {
    qCInfo(lcSound) << "not played:" << FileName(path);
    return false;
  }
  if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())) != 0) {
    qCInfo(lcSound) << "not played:" << FileName(path) << "could not be queued:" << SDL_GetError();
    return false;
  }
  return true;
}

void SdlCueOutput::Close() {
  std::lock_guard lock(SdlLock());
  CloseDevice();
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
  ReleaseAlsa();
  // SDL keeps an error text per thread; a thread SDL did not start must hand it back.
  SDL_TLSCleanup();
}

bool SdlCueOutput::IsOpen() const {
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED;
}

uint32_t SdlCueOutput::QueuedBytes() const {
  return device_ != 0 ? SDL_GetQueuedAudioSize(device_) : 0;
}

bool SdlCueOutput::EnsureOpen() {
  if (device_ != 0) {
    if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return true;
    qCInfo(lcSound) << "the sound device was lost";
    std::lock_guard lock(SdlLock());
    CloseDevice();
  }
  return OpenDevice();
}

bool SdlCueOutput::OpenDevice() {
  std::lock_guard lock(SdlLock());
  QuietAlsa();
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kSoundStreamName);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kSoundStreamName);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, kSoundStreamRole);
  if (!subsystemUp_ && !StartSubsystem()) return false;
  const std::string_view driver = SDL_GetCurrentAudioDriver();
  if (driver == kPulseDriver) return ServerAnswers() && OpenOnCurrentDriver();
  if (OpenOnCurrentDriver()) return true;
  if (!PulseComesBefore(driver) || !ServerAnswers()) return false;
  qCInfo(lcSound) << "the sound server is back: sound drivers asked again";
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
  return StartSubsystem() && OpenOnCurrentDriver();
}

bool SdlCueOutput::StartSubsystem() {
  if (!StartSdlSubsystem(SDL_INIT_AUDIO)) {
    qCInfo(lcSound) << "no sound driver could start:" << SDL_GetError();
    return false;
  }
  subsystemUp_ = true;
  return true;
}

bool SdlCueOutput::OpenOnCurrentDriver() {
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = kFormat;
  wanted.channels = kChannels;
  wanted.samples = kDeviceSamples;
  // No allowed changes: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
  if (device_ == 0) {
    qCInfo(lcSound) << "cannot open the sound device of the" << SDL_GetCurrentAudioDriver()
                    << "driver:" << SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  qCInfo(lcSound) << "sound device opened with the" << SDL_GetCurrentAudioDriver() << "driver";
  return true;
}

void SdlCueOutput::CloseDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

// Without a sound server SDL falls back to ALSA, whose search for a card that is not there
// fills stderr. The handler is global to the library, so it reaches the copy SDL loads.
void SdlCueOutput::QuietAlsa() {
  if (alsa_) return;
  alsa_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa_) return;
  auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
  if (set) set(&DiscardAlsaError);
}

void SdlCueOutput::ReleaseAlsa() {
  if (alsa_) dlclose(alsa_);
  alsa_ = nullptr;
}

}  // namespace torvane
