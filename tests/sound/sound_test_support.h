// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/scoped_env.h"

namespace torvane::sound_test {

using testing::ScopedEnv;

// A fresh directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A PCM wave file: `frames` are interleaved samples already in the target width.
struct WaveSpec {
  int rate = 22050;
  int channels = 1;
  int bits = 16;
};
void WriteWave(const std::string& path, const std::vector<int32_t>& samples, WaveSpec format);
void WriteBytes(const std::string& path, const std::string& bytes);

// A sine of `hz` at `amplitude` (0..1 of full scale), 16-bit mono, with 10 ms fades.
std::vector<int32_t> Tone(double seconds, double hz, double amplitude, int rate);

std::string SourceDir();
std::string AssetsDir();

// Polls `done` until it holds or `timeout` passes; true when it held.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Where a recording (16-bit mono) is louder than a threshold.
struct Loudness {
  bool any = false;
  size_t first = 0;  // first sample over the threshold
  size_t last = 0;   // last sample over the threshold
  int peak = 0;
  size_t span() const { return any ? last - first + 1 : 0; }
};
inline constexpr int kQuiet = 330;  // about -40 dBFS
Loudness Measure(const std::vector<int16_t>& samples, int threshold = kQuiet);
std::vector<int16_t> ReadSamples(const std::string& rawPath);
std::vector<int16_t> AsSamples(const std::vector<uint8_t>& bytes);

// Zero crossings per second over samples [from, to).
double CrossingRate(const std::vector<int16_t>& s, size_t from, size_t to, int rate);

}  // namespace torvane::sound_test

namespace torvane::sound_test {

// Everything written to stderr (fd 2, so C libraries too) while `run` runs.
std::string CaptureStderr(const std::function<void()>& run);

}  // namespace torvane::sound_test
