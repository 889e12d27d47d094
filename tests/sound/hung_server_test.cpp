#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "sound/sdl_sound_player.h"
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
// player is gone, and must not meet the other tests there.
int StuckServerScenario() {
  TempDir dir;
  const std::string socketPath = dir / "native";
  SilentServer server(socketPath);
  if (!server.bound()) return 10;
  ScopedEnv env;
  env.Set("SDL_AUDIODRIVER", "pulseaudio");
  env.Set("PULSE_SERVER", "unix:" + socketPath);

  auto player = std::make_unique<SdlSoundPlayer>(QString::fromStdString(AssetsDir()));
  if (!WaitFor([&] { return server.accepted(); })) return 11;
  // The worker now waits on the server. Requests and the shutdown must not.
  for (const char* cue : {"explo", "hit", "zindel2", "zindel"}) player->PlaySnd(cue);
  player.reset();
  return server.hungUp() ? 12 : 0;
}

TEST(SdlSoundPlayerDeathTest, NeitherRequestsNorShutdownWaitForAServerThatNeverAnswers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(StuckServerScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace torvane
