// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <csignal>
#include <string>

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

// Every cue tries a device that could not be opened, however many tried before it: the
// disk driver's file turns writable between two cues, and the very next cue plays.
TEST_F(SdlCueOutputTest, EveryCueTriesADeviceThatCouldNotBeOpened) {
  for (const int silentCues : {0, 1, 3}) {
    SCOPED_TRACE(::testing::Message() << silentCues << " cues while out of reach");
    TempDir dir;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", dir / "missing/out.raw");
    SdlCueOutput out;
    out.Open();
    ASSERT_FALSE(out.IsOpen());
    for (int i = 0; i < silentCues; ++i) EXPECT_FALSE(out.Play(kExplo));
    env.Set("SDL_DISKAUDIOFILE", dir / "out.raw");
    EXPECT_TRUE(out.Play(kExplo));
    EXPECT_TRUE(out.IsOpen());
    out.Close();
  }
}

std::string& Told() {
  static std::string lines;
  return lines;
}

void CollectSoundLines(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && std::string_view(context.category) == "torvane.sound") {
    Told() += message.toStdString() + "\n";
  }
}

// Why a cue stayed silent goes to the sound's logging category, which says nothing until a
// logging rule turns it on.
TEST_F(SdlCueOutputTest, SaysWhyACueWasSilentOnlyWhenAsked) {
  struct Case {
    const char* rules;
    const char* deviceFile;  // nullptr: the dummy driver, which always opens
    const char* told;        // nullptr: nothing
  };
  for (const Case c :
       {Case{"", nullptr, nullptr}, Case{"", "missing/out.raw", nullptr},
        Case{"torvane.*=true", nullptr, "no-such-cue.wav"},
        Case{"torvane.sound=true", "missing/out.raw", "cannot open the sound device"}}) {
    SCOPED_TRACE(::testing::Message()
                 << '"' << c.rules << "\" " << (c.deviceFile ? "disk" : "dummy"));
    TempDir dir;
    if (c.deviceFile) {
      env.Set("SDL_AUDIODRIVER", "disk");
      env.Set("SDL_DISKAUDIOFILE", dir / c.deviceFile);
    }
    QLoggingCategory::setFilterRules(c.rules);
    Told().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&CollectSoundLines);
    {
      SdlCueOutput out;
      out.Open();
      EXPECT_FALSE(out.Play(AssetsDir() + "/no-such-cue.wav"));
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules("");
    if (c.told) {
      EXPECT_NE(Told().find(c.told), std::string::npos) << Told();
    } else {
      EXPECT_EQ(Told(), "");
    }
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
