// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "sound/sdl_cue_output.h"
#include "sound_cues.h"
#include "sound_test_support.h"

namespace torvane {
namespace {

using namespace sound_test;

// This is the target format that LoadWaveCue converts every cue into, taken from SdlCueOutput's
// own constants.
SDL_AudioSpec DeviceFormat() {
  SDL_AudioSpec format{};
  format.freq = SdlCueOutput::kRate;
  format.format = SdlCueOutput::kFormat;
  format.channels = SdlCueOutput::kChannels;
  return format;
}

// Treats the converted buffer as 2 bytes per frame, so the byte count is divided by 2 and then by
// the device rate.
double Seconds(const std::vector<uint8_t>& converted) {
  return static_cast<double>(converted.size()) / 2.0 / SdlCueOutput::kRate;
}

// Files the platform's wave player takes: each becomes half a second at the device format.
struct PlayableCase {
  const char* label;
  WaveSpec format;
  // Maps the sine value into the stored integer range of the case's format: signed for 16-bit,
  // offset around 128 for 8-bit.
  std::function<int32_t(double)> sample;  // from a sine value in -1..1
};
void PrintTo(const PlayableCase& c, std::ostream* os) {
  *os << c.label;
}

class PlayableWaveTest : public ::testing::TestWithParam<PlayableCase> {};

// Writes half a second of a 440 Hz sine at half scale, with the same value on every channel. After
// conversion it expects 0.5 s and a peak near 16384, which is half of 32768; the 1200 margin
// absorbs resampling and 8-bit quantization.
TEST_P(PlayableWaveTest, IsConvertedToTheDeviceFormat) {
  const PlayableCase& c = GetParam();
  TempDir dir;
  std::vector<int32_t> samples;
  // rate / 2 rounds down; for 11025 Hz that is 5512 frames, 0.49995 s, well inside the 0.01
  // margin.
  const int frames = c.format.rate / 2;
  for (int i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2 * M_PI * 440.0 * i / c.format.rate);
    for (int ch = 0; ch < c.format.channels; ++ch) samples.push_back(c.sample(v));
  }
  WriteWave(dir / "cue.wav", samples, c.format);

  const auto converted = LoadWaveCue(dir / "cue.wav", DeviceFormat());
  EXPECT_NEAR(Seconds(converted), 0.5, 0.01);
  const Loudness l = Measure(AsSamples(converted));
  EXPECT_NEAR(l.peak, 16384, 1200);
}

// The 8-bit case is centred on 128 because 8-bit PCM wave samples are unsigned.
INSTANTIATE_TEST_SUITE_P(
    Formats, PlayableWaveTest,
    ::testing::Values(
        PlayableCase{"Mono16At22050",
                     {22050, 1, 16},
                     [](double v) { return static_cast<int32_t>(std::lround(v * 32767)); }},
        PlayableCase{"Stereo16At44100",
                     {44100, 2, 16},
                     [](double v) { return static_cast<int32_t>(std::lround(v * 32767)); }},
        PlayableCase{"Mono8At11025",
                     {11025, 1, 8},
                     [](double v) { return static_cast<int32_t>(std::lround(128 + v * 127)); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Files that must give silence and nothing else.
struct BadCase {
  const char* label;
  std::function<bool(const std::string&)> make;  // writes the file, or not
};
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.label;
}

class UnplayableWaveTest : public ::testing::TestWithParam<BadCase> {};

// make must report success, so a case whose file could not be set up fails rather than passing
// vacuously. "Missing" writes nothing and still returns true.
TEST_P(UnplayableWaveTest, GivesNothingToPlay) {
  TempDir dir;
  const std::string path = dir / "cue.wav";
  ASSERT_TRUE(GetParam().make(path));
  EXPECT_TRUE(LoadWaveCue(path, DeviceFormat()).empty());
}

// Gives only a header claiming dataBytes of samples, with no sample bytes after it. The two 32-bit
// sizes are copied as they lie in memory.
std::string HeaderOnly(uint32_t dataBytes) {
  std::string h = "RIFF";
  const uint32_t fields[] = {36 + dataBytes};
  h.append(reinterpret_cast<const char*>(fields), 4);
  h += "WAVEfmt ";
  const char fmt[] = {16, 0, 0, 0, 1,  0, 1, 0, 0x22, 0x56, 0, 0, 0x44, static_cast<char>(0xAC),
                      0,  0, 2, 0, 16, 0};
  h.append(fmt, sizeof fmt);
  h += "data";
  h.append(reinterpret_cast<const char*>(&dataBytes), 4);
  return h;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableWaveTest,
    ::testing::Values(BadCase{"Missing", [](const std::string&) { return true; }},
                      BadCase{"Empty",
                              [](const std::string& p) {
                                WriteBytes(p, "");
                                return true;
                              }},
                      BadCase{"Text",
                              [](const std::string& p) {
                                WriteBytes(p, "not a wave file\n");
                                return true;
                              }},
                      BadCase{"CutInsideTheHeader",
                              [](const std::string& p) {
                                // The explicit length of 14 keeps the embedded zero bytes, which a
                                // plain string literal would end at.
                                WriteBytes(p, std::string("RIFF\x24\0\0\0WAVEfm", 14));
                                return true;
                              }},
                      BadCase{"NoSamples",
                              [](const std::string& p) {
                                WriteBytes(p, HeaderOnly(0));
                                return true;
                              }},
                      BadCase{"ADirectory",
                              [](const std::string& p) {
                                // create_directory returns true only when it made the directory,
                                // so a leftover path fails the case.
                                return std::filesystem::create_directory(p);
                              }}),
    [](const auto& info) { return std::string(info.param.label); });

// The committed cues: short, clean at both ends, audible but not clipping.
class AssetTest : public ::testing::TestWithParam<std::string_view> {};

// Reads the header at the fixed offsets of the canonical 44-byte layout: format tag at 20,
// channels at 22, rate at 24, and bits at 34. Everything from byte 44 onward is taken as samples.
TEST_P(AssetTest, IsAShortCleanSixteenBitMonoCue) {
  const std::string path = AssetsDir() + "/" + std::string(GetParam()) + ".wav";
  std::ifstream f(path, std::ios::binary);
  ASSERT_TRUE(f.good()) << path;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                   std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 44u);
  // u16 reads little-endian; u32 joins two consecutive u16 values, low half first.
  auto u16 = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  EXPECT_EQ(u16(20), 1) << "PCM";
  EXPECT_EQ(u16(22), 1) << "mono";
  EXPECT_TRUE(u32(24) == 22050 || u32(24) == 44100) << u32(24);
  EXPECT_EQ(u16(34), 16) << "bits";

  const auto samples = AsSamples(std::vector<uint8_t>(bytes.begin() + 44, bytes.end()));
  // Since the cue is mono, the sample count divided by the rate gives its duration.
  const double seconds = static_cast<double>(samples.size()) / u32(24);
  EXPECT_GT(seconds, 0.1);
  EXPECT_LT(seconds, 1.0);
  // Envelopes: silence at both ends, so no click when a cue starts or is cut short.
  EXPECT_EQ(samples.front(), 0);
  EXPECT_EQ(samples.back(), 0);
  const Loudness l = Measure(samples);
  // 32768 / 8 = 4096 is the lower bound on peak loudness.
  EXPECT_GT(l.peak, 32768 / 8) << "quieter than -18 dBFS";
  EXPECT_LT(l.peak, 32700) << "clipping";

  const auto converted = LoadWaveCue(path, DeviceFormat());
  // Conversion to the device format must keep the cue's length within 10 ms.
  EXPECT_NEAR(Seconds(converted), seconds, 0.01);
}

// Creates one case per name in cues::kAll, with each test named after its cue.
INSTANTIATE_TEST_SUITE_P(Cues, AssetTest, ::testing::ValuesIn(cues::kAll),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace torvane
