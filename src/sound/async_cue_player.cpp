// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/async_cue_player.h"

#include <QFile>
#include <utility>

namespace torvane {

namespace {
constexpr size_t kReservedName = 64;
}

std::string CuePath(std::string_view programDir, std::string_view name) {
  std::string path;
  path.reserve(programDir.size() + name.size() + 5);
  path.append(programDir).append("/").append(name).append(".wav");
  return path;
}

CueMailbox::CueMailbox() {
  pending_.reserve(kReservedName);
}

void CueMailbox::Post(std::string_view name) {
  {
    std::lock_guard lock(mutex_);
    pending_.assign(name);
    hasPending_ = true;
  }
  wake_.notify_one();
}

bool CueMailbox::Take(std::string& name) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return hasPending_ || closed_; });
  if (closed_) return false;
  // Swapping keeps both buffers' capacity, so Post stays free of allocation.
  if (name.capacity() < kReservedName) name.reserve(kReservedName);
  name.swap(pending_);
  hasPending_ = false;
  return true;
}

void CueMailbox::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  wake_.notify_all();
}

struct AsyncCuePlayer::Shared {
  Shared(std::string dir, std::unique_ptr<CueOutput> out)
      : programDir(std::move(dir)), output(std::move(out)) {}

  const std::string programDir;
  const std::unique_ptr<CueOutput> output;
  CueMailbox mailbox;

  std::mutex doneMutex;
  std::condition_variable doneSignal;
  bool done = false;
};

AsyncCuePlayer::AsyncCuePlayer(const QString& programDir, std::unique_ptr<CueOutput> output)
    : shared_(
          std::make_shared<Shared>(QFile::encodeName(programDir).toStdString(), std::move(output))),
      worker_(&AsyncCuePlayer::Run, shared_) {}

AsyncCuePlayer::~AsyncCuePlayer() {
  shared_->mailbox.Close();
  bool done;
  {
    std::unique_lock lock(shared_->doneMutex);
    done = shared_->doneSignal.wait_for(lock, kShutdownGrace, [this] { return shared_->done; });
  }
  // A worker still inside the output keeps its own share of the state and closes the
  // output itself once the output lets it go.
  if (done) {
    worker_.join();
  } else {
    worker_.detach();
  }
}

void AsyncCuePlayer::PlaySnd(std::string_view name) {
  shared_->mailbox.Post(name);
}

void AsyncCuePlayer::Run(std::shared_ptr<Shared> shared) {
  shared->output->Open();
  std::string name;
  while (shared->mailbox.Take(name)) {
    shared->output->Play(CuePath(shared->programDir, name));
  }
  shared->output->Close();
  {
    std::lock_guard lock(shared->doneMutex);
    shared->done = true;
  }
  shared->doneSignal.notify_all();
}

}  // namespace torvane
