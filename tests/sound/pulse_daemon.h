// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace torvane::sound_test {

// The null sink every cue plays into; its monitor is what a recorder hears.
inline constexpr const char* kSink = "torvane_null";

// A PulseAudio daemon of our own, with a private HOME, XDG_RUNTIME_DIR and socket under
// `root`, and one null sink.
class PulseDaemon {
 public:
  explicit PulseDaemon(const std::filesystem::path& root);
  ~PulseDaemon() { Stop(); }
  PulseDaemon(const PulseDaemon&) = delete;
  PulseDaemon& operator=(const PulseDaemon&) = delete;

  std::string Server() const { return "unix:" + (root_ / "native").string(); }
  // What a client of this daemon needs in its environment.
  std::vector<std::string> Env() const;

  // True once the daemon answers.
  bool Start();
  // Ends the daemon and waits for its end.
  void Stop() { daemon_.reset(); }
  std::string Log() const;

 private:
  std::filesystem::path root_;
  std::unique_ptr<ChildProcess> daemon_;
};

}  // namespace torvane::sound_test
