/*
 * Plays a recorded tape back in real time. A single-shot precise timer fires StepDue, which runs
 * one frame through TapePlayback and sets when the next one is due from the tape's gap divided by
 * the speed. Run toggles the pause and HoldFrames sets a hold; StandingChanged turns either change
 * into keeping or restoring the time left to the due frame. Enter must come once before any frame
 * runs. Stop and End halt it for good, and End writes any divergence to `err` and, when given,
 * timing figures to `stats`.
 */
#include "ui/replay_player.h"

#include <algorithm>
#include <ctime>

#include "store/file_name_bytes.h"

namespace torvane {
namespace {

// CPU time of the whole process in nanoseconds, read at Enter and at End for the cost per frame in
// the stats line.
qint64 ProcessCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<qint64>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

ReplayPlayer::ReplayPlayer(TapePlayback& playback, double speed, QString path, std::FILE* err,
                           std::FILE* stats)
    : playback_(playback), speed_(speed), path_(std::move(path)), err_(err), stats_(stats) {
  // Each timeout schedules only the next one, so the gap can differ from frame to frame.
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &ReplayPlayer::StepDue);
}

void ReplayPlayer::StartGame() {
  playback_.Start();
}

void ReplayPlayer::Enter() {
  // A second Enter, or one after Stop, does nothing.
  if (entered_ || stopped_) return;
  entered_ = true;
  clock_.start();
  cpuStartNs_ = ProcessCpuNs();
  dueNs_ = 0;
  ScheduleNext();
}

void ReplayPlayer::Stop() {
  stopped_ = true;
  timer_.stop();
}

void ReplayPlayer::Run(Command command) {
  // Only Pause does anything here, and not once the replay has ended.
  if (command != Command::Pause || ended_) return;
  const bool was = Standing();
  paused_ = !paused_;
  StandingChanged(was);
}

void ReplayPlayer::HoldFrames(bool held) {
  const bool was = Standing();
  held_ = held;
  StandingChanged(was);
}

void ReplayPlayer::StandingChanged(bool was) {
  // Nothing is timed before Enter or after Stop or End, and nothing happens when the standing
  // state did not change.
  if (was == Standing() || !entered_ || stopped_ || ended_) return;
  if (Standing()) {
    // An overdue frame keeps 0 ns left, so it runs at once on resuming.
    leftNs_ = std::max<qint64>(0, dueNs_ - clock_.nsecsElapsed());
    timer_.stop();
  } else {
    dueNs_ = clock_.nsecsElapsed() + leftNs_;
    ScheduleNext();
  }
}

void ReplayPlayer::ScheduleNext() {
  const qint64 waitNs = std::max<qint64>(0, dueNs_ - clock_.nsecsElapsed());
  // Rounded up to whole milliseconds so the timer never fires early: a wait of 1.2 ms becomes 2
  // ms.
  timer_.start(static_cast<int>((waitNs + 999'999) / 1'000'000));
}

void ReplayPlayer::StepDue() {
  if (stopped_ || ended_ || Standing()) return;
  if (!playback_.Step()) {
    End();
    return;
  }
  const qint64 now = clock_.nsecsElapsed();
  // A speed of 0 or below runs the next frame as soon as the event loop comes back.
  if (speed_ <= 0) {
    dueNs_ = now;
  } else {
    // Paced from when this frame was due, not from when it ran: lateness does not add up.
    dueNs_ = std::max(dueNs_, now - 1'000'000'000) +
             static_cast<qint64>(playback_.NextGapMs() * 1'000'000.0 / speed_);
  }
  ScheduleNext();
}

void ReplayPlayer::End() {
  ended_ = true;
  timer_.stop();
  // The path goes out as bytes through fprintf's %s.
  const QByteArray name = EncodeFileName(path_);
  if (const auto& d = playback_.Diverged())
    std::fprintf(err_,
                 d->damaged ? "torvane: %s: the replay is damaged at frame %d: %s\n"
                            : "torvane: %s: frame %d differs: %s\n",
                 name.constData(), d->frame, d->what.c_str());
  if (stats_) {
    // Both rates guard against zero: no elapsed time gives 0 frames/s, and no frames give 0
    // ms/frame.
    const double wallS = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
    const int frames = playback_.FramesRun();
    const double cpuMs = static_cast<double>(ProcessCpuNs() - cpuStartNs_) / 1e6;
    std::fprintf(stats_, "replay stats: %d frames, wall %.3f s, %.1f frames/s, cpu %.3f ms/frame\n",
                 frames, wallS, wallS > 0 ? frames / wallS : 0.0,
                 frames > 0 ? cpuMs / frames : 0.0);
    std::fflush(stats_);
  }
}

}  // namespace torvane
