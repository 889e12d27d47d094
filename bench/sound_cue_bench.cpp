// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "pulse_daemon.h"
#include "sound/sdl_cue_output.h"
#include "sound_test_support.h"

// What the game's cues cost while no sound device can be reached: with no sound server at
// all, and with a server that was killed while the game played. Each iteration is one
// second of play with the given number of cues spread over it, so the CPU column is the
// whole process's CPU time (SDL's and the sound library's threads included) per second of
// play; a cue that reaches a running server is measured beside them for scale. Built where
// the tests are: it runs the sound tests' own PulseAudio daemon.

namespace torvane {
namespace {

using namespace sound_test;
using Clock = std::chrono::steady_clock;

const std::string& Cue() {
  static const std::string path = AssetsDir() + "/hit.wav";
  return path;
}

void PlayFor(benchmark::State& state, SdlCueOutput& out) {
  const auto cues = state.range(0);
  const auto gap = std::chrono::microseconds(1'000'000 / cues);
  int64_t played = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int64_t i = 0; i < cues; ++i) {
      std::this_thread::sleep_until(start + i * gap);
      played += out.Play(Cue()) ? 1 : 0;
    }
    std::this_thread::sleep_until(start + cues * gap);
  }
  state.counters["played"] = benchmark::Counter(static_cast<double>(played));
}

void NoSoundServer(benchmark::State& state) {
  ScopedEnv env;
  env.Unset("SDL_AUDIODRIVER");
  env.Set("PULSE_SERVER", "unix:/nonexistent/torvane/native");
  SdlCueOutput out;
  out.Open();
  PlayFor(state, out);
}

// The daemon runs while `live`; otherwise it is killed once a cue has played.
void WithServer(benchmark::State& state, bool live) {
  TempDir dir;
  PulseDaemon daemon(dir.path());
  if (!daemon.Start()) {
    state.SkipWithError("the PulseAudio daemon did not start");
    return;
  }
  ScopedEnv env;
  for (const std::string& entry : daemon.Env()) {
    const auto eq = entry.find('=');
    env.Set(entry.substr(0, eq), entry.substr(eq + 1));
  }
  env.Set("SDL_AUDIODRIVER", "pulseaudio");
  SdlCueOutput out;
  out.Open();
  if (!out.Play(Cue())) {
    state.SkipWithError("no cue played while the daemon ran");
    return;
  }
  if (!live) {
    daemon.Stop();
    if (!WaitFor([&] { return !out.IsOpen(); })) {
      state.SkipWithError("the device was never found lost");
      return;
    }
  }
  PlayFor(state, out);
}

void ServerKilledMidGame(benchmark::State& state) {
  WithServer(state, false);
}
void ServerRunning(benchmark::State& state) {
  WithServer(state, true);
}

// Ten seconds of play each, so that work done only now and then shows in the average.
BENCHMARK(NoSoundServer)
    ->Arg(2)
    ->Arg(10)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ServerKilledMidGame)
    ->Arg(2)
    ->Arg(10)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ServerRunning)
    ->Arg(2)
    ->Arg(10)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
