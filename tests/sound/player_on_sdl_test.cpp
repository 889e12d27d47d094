// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "sound/async_cue_player.h"
#include "sound/sdl_cue_output.h"
#include "sound_test_support.h"

namespace torvane {
namespace {

using namespace sound_test;

// A "sound server" that takes connections and never says a word: libpulse waits half a
// minute on it before giving up.
class SilentServer {
 public:
  explicit SilentServer(const std::string& path) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             listen(listener_, 4) == 0;
    // Reads until the client hangs up: that is when it has stopped waiting.
    thread_ = std::thread([this] {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      accepted_ = true;
      char buffer[512];
      while (read(client, buffer, sizeof buffer) > 0) {
      }
      hungUp_ = true;
    });
    thread_.detach();  // the death test's child ends with it blocked
  }
  bool bound() const { return bound_; }
  bool accepted() const { return accepted_; }
  bool hungUp() const { return hungUp_; }

 private:
  int listener_ = -1;
  bool bound_ = false;
  std::atomic<bool> accepted_{false};
  std::atomic<bool> hungUp_{false};
  std::thread thread_;
};

// Runs in a child process: the worker stays stuck in SDL for half a minute after the
// player is gone, and must not meet the other tests there. Ends the process at once, with
// the worker and the server still blocked, so nothing is torn down under them.
[[noreturn]] void StuckServerScenario() {
  TempDir dir;
  const std::string socketPath = dir / "native";
  SilentServer server(socketPath);
  if (!server.bound()) std::_Exit(10);
  ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "pulseaudio");
  env.Set("PULSE_SERVER", "unix:" + socketPath);

  auto player = std::make_unique<AsyncCuePlayer>(QString::fromStdString(AssetsDir()),
                                                 std::make_unique<SdlCueOutput>());
  if (!WaitFor([&] { return server.accepted(); })) std::_Exit(11);
  // The worker now waits on the server. Requests and the shutdown must not.
  for (const char* cue : {"explo", "hit", "zindel2", "zindel"}) player->PlaySnd(cue);
  player.reset();
  const int result = server.hungUp() ? 12 : 0;
  std::error_code ignored;
  std::filesystem::remove_all(dir.path(), ignored);
  std::_Exit(result);
}

// The whole way from a cue name to the device, with SDL's disk driver as the device:
// the program's directory is given as Qt spells it, here with Chinese characters in it.
TEST(PlayerOnSdlTest, CueFromTheProgramDirectoryReachesTheDevice) {
  TempDir dir;
  const std::filesystem::path programDir = dir.path() / "游戏";
  std::filesystem::create_directory(programDir);
  const std::string explo = AssetsDir() + "/explo.wav";
  std::filesystem::copy_file(explo, programDir / "explo.wav");
  const std::string output = dir / "device.raw";
  ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "disk");
  env.Set("SDL_DISKAUDIOFILE", output);

  SDL_AudioSpec format{};
  format.freq = SdlCueOutput::kRate;
  format.format = SdlCueOutput::kFormat;
  format.channels = SdlCueOutput::kChannels;
  const Loudness expected = Measure(AsSamples(LoadWaveCue(explo, format)));
  const size_t tail = SdlCueOutput::kRate / 4;

  AsyncCuePlayer player(QString::fromStdString(programDir.string()),
                        std::make_unique<SdlCueOutput>());
  player.PlaySnd("explo");
  // Wait for the cue and a quarter second after it.
  Loudness heard;
  EXPECT_TRUE(WaitFor([&] {
    const auto written = ReadSamples(output);
    heard = Measure(written);
    return heard.any && written.size() > heard.first + expected.span() + tail;
  }));
  EXPECT_NEAR(static_cast<double>(heard.span()), static_cast<double>(expected.span()), 64.0);
  EXPECT_EQ(heard.peak, expected.peak);
}

TEST(PlayerOnSdlDeathTest, NeitherRequestsNorShutdownWaitForAServerThatNeverAnswers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StuckServerScenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace torvane
