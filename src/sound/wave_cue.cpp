/*
 * Loads a wave file through SDL and converts it in one pass to a requested format, channel count
 * and rate, returning empty bytes on any failure.
 */
#include "sound/wave_cue.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

namespace torvane {

namespace {

// Gives the buffer SDL_LoadWAV allocated back to SDL, so every early return below frees it.
struct WavFree {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

}  // namespace

std::vector<uint8_t> LoadWaveCue(const std::string& path, const SDL_AudioSpec& target) {
  SDL_AudioSpec source{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &source, &raw, &length)) return {};
  std::unique_ptr<Uint8, WavFree> data(raw);
  if (length == 0) return {};

  // The one-shot converter rather than SDL_AudioStream, which keeps back the last few
  // milliseconds of a resampled cue.
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq,
                                       target.format, target.channels, target.freq);
  if (needed < 0) return {};
  // SDL converts in place, so the buffer is sized for the largest stage, the source length times
  // len_mult, and the source bytes go at its start.
  std::vector<uint8_t> samples(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(samples.data(), data.get(), length);
  // Zero means the formats already match: the copy is the result, trimmed back to the source
  // length.
  if (needed == 0) {
    samples.resize(length);
    return samples;
  }
  cvt.buf = samples.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) return {};
  // len_cvt is the converted length, which can be well under the buffer's size.
  samples.resize(static_cast<size_t>(cvt.len_cvt));
  return samples;
}

}  // namespace torvane
