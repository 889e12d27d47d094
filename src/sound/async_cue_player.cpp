#include "sound/async_cue_player.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "sound/cue_mailbox.h"
#include "sound/cue_path.h"

namespace torvane {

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

AsyncCuePlayer::AsyncCuePlayer(std::string programDir, std::unique_ptr<CueOutput> output)
    : shared_(std::make_shared<Shared>(std::move(programDir), std::move(output))),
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
