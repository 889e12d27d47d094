// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "game/seams.h"

namespace torvane {

// Where the sound worker sends its cues. Every call comes from the worker thread: Open
// once when it starts, Play for each request it takes, Close once before it ends.
class CueOutput {
 public:
  virtual ~CueOutput() = default;
  virtual void Open() = 0;
  // Stops the cue still sounding and starts the one in `path`; false when nothing could
  // be started (the result is only for tests: a failed cue is simply silent).
  virtual bool Play(const std::string& path) = 0;
  virtual void Close() = 0;
};

// The wave file of a cue: the program's directory, "/", the name, ".wav". The parts are
// joined unchanged; a directory that already ends in "/" gives a doubled separator.
std::string CuePath(std::string_view programDir, std::string_view name);

// Hands cue names from the game's thread to the sound worker. Holds at most one request:
// a newer one replaces a request the worker has not taken yet, so the latest always wins.
class CueMailbox {
 public:
  CueMailbox();

  // Never waits for the worker. Names up to the reserved length cost no allocation.
  void Post(std::string_view name);

  // Waits for a request and moves it into `name`; false once the mailbox is closed,
  // even with a request still waiting.
  bool Take(std::string& name);

  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool hasPending_ = false;
  bool closed_ = false;
};

// The game's sound: PlaySnd(name) plays <programDir>/<name>.wav and returns at once. A
// worker thread opens the output, then takes the latest request, builds its path and
// plays it, so the game's thread never waits for sound. Any failure is silence.
class AsyncCuePlayer : public SoundPlayer {
 public:
  // How long the destructor waits for a worker stuck in the output (a sound server that
  // never answers can hold it for half a minute) before leaving it to finish alone.
  static constexpr std::chrono::milliseconds kShutdownGrace{500};

  // `programDir` as Qt spells it; the files are looked up as the file system spells it.
  AsyncCuePlayer(const QString& programDir, std::unique_ptr<CueOutput> output);
  ~AsyncCuePlayer() override;

  AsyncCuePlayer(const AsyncCuePlayer&) = delete;
  AsyncCuePlayer& operator=(const AsyncCuePlayer&) = delete;

  void PlaySnd(std::string_view name) override;

 private:
  struct Shared;
  static void Run(std::shared_ptr<Shared> shared);

  // Shared with the worker, which may outlive this object after a stuck shutdown.
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace torvane
