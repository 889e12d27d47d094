// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace torvane::sound_test {

// Tries each PATH entry in order, or /usr/bin then /bin when PATH is unset, and returns the first
// candidate that access reports as executable.
std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& stdoutPath,
                           const std::string& stderrPath) {
  // Everything the child needs is prepared before fork: after it, only system calls.
  std::vector<std::string> environment;
  // Copies the inherited environment except for entries whose name, the text before '=', matches a
  // name in env, then appends env, so each env entry overrides or adds.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& extra : env) replaced |= extra.substr(0, extra.find('=')) == name;
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  // args and envp point into strings that live until the constructor returns, which covers execve
  // in the child.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  // The parent's pid is read before fork so the child has something to compare getppid against.
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ == 0) {
    // The child is killed when its parent dies. If the parent died before prctl took effect,
    // getppid no longer matches and the child exits with 126 instead of running on without an
    // owner.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(126);
    // stdout is truncated and stderr appended. Exit 126 means a file could not be opened, and 127
    // that execve failed, since execve returns only on failure.
    const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    // stdin comes from /dev/null, so the child cannot read the test's terminal.
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  Stop();
}

// Polls waitpid every 20 ms until the child is reaped or timeoutMs has passed. A waitpid error
// also counts as ended, and pid_ = -1 turns later calls into no-ops.
bool ChildProcess::Reap(int timeoutMs) {
  if (pid_ <= 0) return true;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const pid_t r = waitpid(pid_, &status_, WNOHANG);
    if (r == pid_ || r < 0) {
      pid_ = -1;
      return true;
    }
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Reap(0) checks once without waiting.
bool ChildProcess::Running() {
  return pid_ > 0 && !Reap(0);
}

// Gives SIGTERM up to five seconds, then SIGKILL another five.
void ChildProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (Reap(5000)) return;
  kill(pid_, SIGKILL);
  Reap(5000);
}

// On timeout the child is stopped and -1 returned; a child that was ended by a signal also gives
// -1, through WIFEXITED.
int ChildProcess::Wait(int timeoutMs) {
  if (pid_ > 0 && !Reap(timeoutMs)) {
    Stop();
    return -1;
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

bool RunQuietly(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                int timeoutMs) {
  // Both output streams are discarded, so only the exit status counts.
  ChildProcess child(argv, env, "/dev/null", "/dev/null");
  return child.Wait(timeoutMs) == 0;
}

}  // namespace torvane::sound_test
