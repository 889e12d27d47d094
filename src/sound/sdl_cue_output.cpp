#include "sound/sdl_cue_output.h"

#include <SDL2/SDL.h>

#include <mutex>

#include "sound/wave_cue.h"

namespace torvane {

namespace {

constexpr Uint16 kDeviceSamples = 1024;  // about 23 ms: the most of a cut cue still heard

// SDL counts its subsystem users without a lock; players on different threads take turns.
std::mutex& SdlAudioLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

SdlCueOutput::~SdlCueOutput() {
  Close();
}

void SdlCueOutput::Open() {
  EnsureOpen();
}

bool SdlCueOutput::Play(const std::string& path) {
  if (!EnsureOpen()) return false;
  std::vector<uint8_t> samples = LoadWaveCue(path, spec_);
  // A cue that cannot be played still silences the one before it: the latest request wins.
  SDL_ClearQueuedAudio(device_);
  if (samples.empty()) return false;
  return SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())) == 0;
}

void SdlCueOutput::Close() {
  std::lock_guard lock(SdlAudioLock());
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemUp_ = false;
  quietAlsa_.reset();
  // SDL keeps an error text per thread; a thread SDL did not start must hand it back.
  SDL_TLSCleanup();
}

uint32_t SdlCueOutput::QueuedBytes() const {
  return device_ != 0 ? SDL_GetQueuedAudioSize(device_) : 0;
}

bool SdlCueOutput::EnsureOpen() {
  if (device_ != 0) {
    if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return true;
    Close();
  }
  std::lock_guard lock(SdlAudioLock());
  if (!quietAlsa_) quietAlsa_ = std::make_unique<QuietAlsa>();
  // Ctrl+C and SIGTERM stay the game's; the sound server lists the stream under its name.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Torvane");
  if (!subsystemUp_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemUp_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = kFormat;
  wanted.channels = kChannels;
  wanted.samples = kDeviceSamples;
  // No allowed changes: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

}  // namespace torvane
