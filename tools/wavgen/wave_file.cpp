// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace wavgen {

namespace {

// Little-endian: the low byte goes first, and only the low 16 bits are kept.
void Put16(std::ofstream& out, uint32_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

bool WriteWave(const std::string& path, const std::vector<float>& samples, int rate) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const auto sampleRate = static_cast<uint32_t>(rate);
  out.write("RIFF", 4);
  // The RIFF size covers "WAVE" (4 bytes), the fmt chunk (24 bytes) and the data header (8 bytes),
  // giving 36, plus the data.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);  // size of the format chunk
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, sampleRate);
  Put32(out, sampleRate * 2);  // bytes per second
  Put16(out, 2);               // bytes per frame
  Put16(out, 16);              // bits per sample
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float s : samples) {
    // Samples are clamped, then scaled to ±32767 and rounded; the casts keep the two's-complement
    // bits, so -1.0 becomes -32767, written as 0x8001.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  // The stream state reports any write that failed after opening.
  return static_cast<bool>(out);
}

}  // namespace wavgen
