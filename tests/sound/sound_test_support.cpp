// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace torvane::sound_test {

namespace {

// SDL's disk driver writes sdlaudio.raw into the working directory unless SDL_DISKAUDIOFILE
// names another file. The tests that pick that driver name their own file; any other that
// ends up with it writes into a scratch directory, never into the tree it runs from.
class DiskAudioInScratch : public ::testing::Environment {
 public:
  // Both members are optionals, so a skipped SetUp leaves nothing to undo, and TearDown's resets
  // are then no-ops.
  void SetUp() override {
    if (std::getenv("SDL_DISKAUDIOFILE")) return;  // set already, e.g. in a death test's child
    dir_.emplace();
    env_.emplace().Set("SDL_DISKAUDIOFILE", *dir_ / "sdlaudio.raw");
  }
  // The variable is restored before its directory is removed, which is the reverse of the order
  // they were set up.
  void TearDown() override {
    env_.reset();
    dir_.reset();
  }

 private:
  std::optional<TempDir> dir_;
  std::optional<ScopedEnv> env_;
};

// The framework owns its environments.
[[maybe_unused]] ::testing::Environment* const kDiskAudioInScratch =
    ::testing::AddGlobalTestEnvironment(new DiskAudioInScratch);

}  // namespace

// mkdtemp overwrites the XXXXXX in place inside pattern's buffer, so afterwards the string holds
// the name of the directory it created.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "torvane-sound-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// Uses the error_code overload so the destructor never throws; anything left behind is ignored.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {

// Writes the low `bytes` bytes of v, least significant first; for example, v = 0x1234 with bytes =
// 2 gives 0x34 then 0x12.
void PutLE(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// Builds the canonical 44-byte PCM header. The RIFF size counts everything after its first 8
// bytes, hence 36 + dataBytes. The byte rate is rate × channels × width, and the block align is
// channels × width; for 22050 Hz mono 16-bit these are 44100 and 2.
void WriteWave(const std::string& path, const std::vector<int32_t>& samples, WaveSpec format) {
  const int width = format.bits / 8;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * static_cast<size_t>(width));
  std::string out = "RIFF";
  PutLE(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);
  PutLE(out, static_cast<uint32_t>(format.channels), 2);
  PutLE(out, static_cast<uint32_t>(format.rate), 4);
  PutLE(out, static_cast<uint32_t>(format.rate * format.channels * width), 4);
  PutLE(out, static_cast<uint32_t>(format.channels * width), 2);
  PutLE(out, static_cast<uint32_t>(format.bits), 2);
  out += "data";
  PutLE(out, dataBytes, 4);
  // Each sample keeps only its low `width` bytes, so negative 16-bit values stay two's complement,
  // and 8-bit callers must pass values that are already unsigned.
  for (int32_t s : samples) PutLE(out, static_cast<uint32_t>(s), width);
  WriteBytes(path, out);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

// fade is 10 ms in samples (220.5 at 22050 Hz). edge ramps linearly from 0 at both the first and
// the last sample up to 1, so every tone begins and ends at exactly zero. With n = 0 the loop does
// not run.
std::vector<int32_t> Tone(double seconds, double hz, double amplitude, int rate) {
  const auto n = static_cast<size_t>(seconds * rate);
  const double fade = 0.010 * rate;
  std::vector<int32_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double edge =
        std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - 1 - i) / fade});
    out[i] = static_cast<int32_t>(std::lround(
        32767.0 * amplitude * edge * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
  }
  return out;
}

std::string SourceDir() {
  return TORVANE_SOURCE_DIR;
}
std::string AssetsDir() {
  return SourceDir() + "/assets/sounds";
}

// done is evaluated before the deadline is checked, so it runs at least once even with a zero
// timeout. The loop polls every 20 ms.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// peak covers every sample, but first and last count only samples strictly above threshold. The
// abs is taken on int so that −32768 becomes 32768 without overflow.
Loudness Measure(const std::vector<int16_t>& samples, int threshold) {
  Loudness l;
  for (size_t i = 0; i < samples.size(); ++i) {
    const int v = std::abs(static_cast<int>(samples[i]));
    l.peak = std::max(l.peak, v);
    if (v > threshold) {
      if (!l.any) l.first = i;
      l.any = true;
      l.last = i;
    }
  }
  return l;
}

// Decodes little-endian pairs. An odd trailing byte, as from a file still being written, is
// dropped, and a missing file gives an empty vector.
std::vector<int16_t> ReadSamples(const std::string& rawPath) {
  std::ifstream f(rawPath, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                  (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

std::vector<int16_t> AsSamples(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> out(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return out;
}

// Counts sign changes inside [from, to), clipped to the sample count, with zero counted as
// positive. There are two crossings per cycle, hence the halving. For example, 1320 Hz over 12348
// samples at 44100 Hz gives about 739 crossings, which works out to 1320.
double CrossingRate(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
  int crossings = 0;
  for (size_t i = from + 1; i < to && i < s.size(); ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  return to > from ? crossings / 2.0 * rate / static_cast<double>(to - from) : 0.0;
}

}  // namespace torvane::sound_test

#include <fcntl.h>
#include <unistd.h>

namespace torvane::sound_test {

// stderr is flushed before fd 2 is redirected, so earlier buffered output stays out of the file.
// It is flushed again after run so that run's own buffered output lands in the file before the
// original descriptor is restored. Output from any thread during run is captured.
std::string CaptureStderr(const std::function<void()>& run) {
  TempDir dir;
  const std::string path = dir / "stderr";
  std::fflush(stderr);
  const int saved = dup(2);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, 2);
  close(file);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream f(path);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace torvane::sound_test
