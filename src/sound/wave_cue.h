#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace torvane {

// Reads the wave file at `path` and converts its samples to `target` (format, channels,
// rate). Empty when the file is missing, unreadable, not a wave SDL understands, or holds
// no sound. Needs no audio device.
std::vector<uint8_t> LoadWaveCue(const std::string& path, const SDL_AudioSpec& target);

}  // namespace torvane
