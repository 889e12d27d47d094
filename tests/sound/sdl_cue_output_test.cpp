#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "sound/sdl_cue_output.h"
#include "sound_test_support.h"

namespace torvane {
namespace {

using namespace sound_test;

const std::string kExplo = AssetsDir() + "/explo.wav";
const std::string kHit = AssetsDir() + "/hit.wav";

class SdlCueOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  ScopedEnv env;
};

TEST_F(SdlCueOutputTest, GoodCuesAreQueuedAndABadOneSilencesTheCurrentCue) {
  SdlCueOutput out;
  out.Open();
  ASSERT_TRUE(out.IsOpen());
  EXPECT_TRUE(out.Play(kExplo));
  EXPECT_FALSE(out.Play(AssetsDir() + "/no-such-cue.wav"));
  EXPECT_EQ(out.QueuedBytes(), 0u);
  EXPECT_TRUE(out.Play(kHit));
  out.Close();
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlCueOutputTest, LeavesTheProgramsSignalHandlersAlone) {
  struct sigaction before[2]{}, after[2]{};
  const int numbers[] = {SIGINT, SIGTERM};
  for (int i = 0; i < 2; ++i) sigaction(numbers[i], nullptr, &before[i]);
  SdlCueOutput out;
  out.Open();
  ASSERT_TRUE(out.IsOpen());
  for (int i = 0; i < 2; ++i) {
    sigaction(numbers[i], nullptr, &after[i]);
    EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << "signal " << numbers[i];
  }
}

// Ways for the sound device to be out of reach.
struct NoDeviceCase {
  const char* label;
  std::vector<std::pair<const char*, const char*>> env;  // value nullptr: unset
  bool surelyFails;  // false: a machine with a sound card may open it after all
};
void PrintTo(const NoDeviceCase& c, std::ostream* os) {
  *os << c.label;
}

class NoDeviceTest : public ::testing::TestWithParam<NoDeviceCase> {
 protected:
  void SetUp() override {
    for (const auto& [name, value] : GetParam().env) {
      if (value) {
        env.Set(name, value);
      } else {
        env.Unset(name);
      }
    }
  }
  ScopedEnv env;
};

TEST_P(NoDeviceTest, IsSilentQuietAndRetriedWithoutLeaks) {
  std::string noise = CaptureStderr([&] {
    SdlCueOutput out;
    out.Open();
    if (GetParam().surelyFails) {
      EXPECT_FALSE(out.IsOpen());
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(out.Play(kExplo));
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed attempt kept SDL's audio up";
    }
    out.Close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  });
  EXPECT_EQ(noise, "");
}

INSTANTIATE_TEST_SUITE_P(
    Devices, NoDeviceTest,
    ::testing::Values(
        NoDeviceCase{"NoSoundServer",
                     {{"SDL_AUDIODRIVER", "pulseaudio"},
                      {"PULSE_SERVER", "unix:/nonexistent/torvane/native"}},
                     true},
        NoDeviceCase{"NoSuchDriver", {{"SDL_AUDIODRIVER", "torvane-none"}}, true},
        NoDeviceCase{
            "DeviceCannotOpen",
            {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/torvane/out.raw"}},
            true},
        // Without a server SDL falls back to ALSA, which has a lot to say about missing cards.
        NoDeviceCase{
            "FallbackWithoutServer",
            {{"SDL_AUDIODRIVER", nullptr}, {"PULSE_SERVER", "unix:/nonexistent/torvane/native"}},
            false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace torvane
