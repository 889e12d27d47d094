// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pulse_daemon.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "sound_test_support.h"

namespace torvane::sound_test {

// Creates the private home and runtime directories before anything runs; the runtime directory is
// narrowed to its owner, as the XDG base directory rules require of XDG_RUNTIME_DIR.
PulseDaemon::PulseDaemon(const std::filesystem::path& root) : root_(root) {
  std::filesystem::create_directories(root_ / "home");
  std::filesystem::create_directories(root_ / "run");
  chmod((root_ / "run").c_str(), 0700);
}

// All three values derive from root_, so any client started with them shares the daemon's home and
// runtime directory and reaches it through the same socket path that Start loads.
std::vector<std::string> PulseDaemon::Env() const {
  return {"HOME=" + (root_ / "home").string(), "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
          "PULSE_SERVER=" + Server()};
}

// Keeps pulseaudio in the foreground so the ChildProcess can track and end it, and never lets it
// exit when idle. Both programs must be installed, since FindProgram's results are dereferenced
// unchecked. After spawning, it polls `pactl info` for up to 60 seconds.
bool PulseDaemon::Start() {
  // Joined with append(): GCC 12 reports a false array-bounds error for
  // `std::string("...") + kSink` at -O2.
  daemon_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{*FindProgram("pulseaudio"), "-n", "--daemonize=no",
                               "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
                               std::string("--load=module-null-sink sink_name=").append(kSink),
                               "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                   (root_ / "native").string()},
      Env(), (root_ / "daemon.out").string(), (root_ / "daemon.log").string());
  const std::string pactl = *FindProgram("pactl");
  WaitFor(
      [&] {
        // Also stops waiting as soon as the process is gone, so a daemon that dies at start ends
        // the wait at once instead of after a minute.
        return !daemon_->Running() || RunQuietly({pactl, "info"}, Env(), 10000);
      },
      std::chrono::seconds(60));
  // WaitFor can end because the daemon died or time ran out, so both conditions are checked again
  // here.
  return daemon_->Running() && RunQuietly({pactl, "info"}, Env(), 10000);
}

// Reads all of daemon.log, where --log-target=stderr sends the daemon's messages; this is an empty
// string when the file does not exist.
std::string PulseDaemon::Log() const {
  std::ifstream f(root_ / "daemon.log");
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace torvane::sound_test
