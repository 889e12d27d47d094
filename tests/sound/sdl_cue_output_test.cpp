#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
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

// A device that could not be opened is tried again at a cue once the wait has passed, and
// not before: the disk driver's file turns writable between the attempts.
TEST_F(SdlCueOutputTest, AFailedDeviceIsRetriedAtTheFirstCueThenOnlyAfterTheWait) {
  struct Case {
    std::chrono::milliseconds retryAfter;
    bool failsAtTheFirstCue;  // the device is still out of reach at the first cue
    bool opensAtTheNextCue;
  };
  // The first cue after the start tries again whatever the wait: a sound server may still
  // have been starting.
  for (const Case c :
       {Case{std::chrono::hours(1), false, true}, Case{std::chrono::milliseconds(0), true, true},
        Case{std::chrono::hours(1), true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.retryAfter.count() << " " << c.failsAtTheFirstCue);
    TempDir dir;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", dir / "missing/out.raw");
    SdlCueOutput out(c.retryAfter);
    out.Open();
    ASSERT_FALSE(out.IsOpen());
    if (c.failsAtTheFirstCue) {
      EXPECT_FALSE(out.Play(kExplo));
    }
    env.Set("SDL_DISKAUDIOFILE", dir / "out.raw");
    EXPECT_EQ(out.Play(kExplo), c.opensAtTheNextCue);
    EXPECT_EQ(out.IsOpen(), c.opensAtTheNextCue);
    out.Close();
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
    SdlCueOutput out(std::chrono::milliseconds(0));  // every cue tries again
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
