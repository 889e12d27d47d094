// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace torvane::sound_test {

// The full path of a program on PATH.
std::optional<std::string> FindProgram(const std::string& name);

// A helper program the test starts and always stops. It also dies with the test program,
// so a crashed test leaves no daemon behind.
class ChildProcess {
 public:
  // `argv[0]` is a full path; `env` entries ("NAME=value") replace or add to the test's
  // own environment; stdout and stderr go to the given files.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& stdoutPath, const std::string& stderrPath);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running();
  // SIGTERM, then SIGKILL if it has not ended within a few seconds.
  void Stop();
  // Waits for the end on its own; the exit status, or -1 if it had to be killed.
  int Wait(int timeoutMs);

 private:
  bool Reap(int timeoutMs);
  pid_t pid_ = -1;
  int status_ = 0;
};

// Runs a program to its end (at most `timeoutMs`); true when it exited with 0.
bool RunQuietly(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                int timeoutMs);

}  // namespace torvane::sound_test
