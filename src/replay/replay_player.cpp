// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_player.h"

#include <algorithm>

#include "replay/replay_clock.h"
#include "replay/replay_messages.h"
#include "replay/replay_seeker.h"
#include "replay/sound_gate.h"

namespace torvane {

// The elapsed clock starts here, so NowNs counts from construction. The timer is single-shot
// because the player schedules each wait itself, and precise so waits of a few ms are kept.
QtPacingTimer::QtPacingTimer() {
  clock_.start();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // `due` may still be unset before a player hooks in.
    if (due) due();
  });
}

ReplayPlayer::ReplayPlayer(TapePlayback& playback, double speed, QString path, std::FILE* err,
                           ReplayStats stats, std::unique_ptr<PacingTimer> timer)
    : playback_(playback),
      speed_(speed),
      path_(std::move(path)),
      err_(err),
      stats_(std::move(stats)),
      timer_(timer ? std::move(timer) : std::make_unique<QtPacingTimer>()) {
  // Every expiry steps the replay. The timer is owned here, so `this` outlives the callback.
  timer_->due = [this] { StepDue(); };
}

void ReplayPlayer::SetSeeking(Seeking seeking) {
  seeking_.emplace(std::move(seeking));
  // Reapplying the speed opens or closes the new sound gate to match.
  SetSpeed(speed_);
}

void ReplayPlayer::StartGame() {
  playback_.Start();
}

void ReplayPlayer::Enter() {
  // Entering happens once, and never after Stop. The first frame is due at once, and stats time
  // from here.
  if (entered_ || stopped_) return;
  entered_ = true;
  startNs_ = timer_->NowNs();
  if (stats_.out) cpuStartNs_ = stats_.cpuNs();
  dueNs_ = startNs_;
  ScheduleNext();
}

void ReplayPlayer::Stop() {
  stopped_ = true;
  timer_->Stop();
}

void ReplayPlayer::Run(Command command) {
  // Only Pause is acted on; every other command comes from the tape.
  if (command == Command::Pause) TogglePause();
}

void ReplayPlayer::TogglePause() {
  // After the end, the pause no longer toggles.
  if (ended_) return;
  const bool was = Standing();
  paused_ = !paused_;
  StandingChanged(was);
  emit changed();
}

void ReplayPlayer::HoldFrames(bool held) {
  const bool was = Standing();
  held_ = held;
  StandingChanged(was);
}

void ReplayPlayer::StandingChanged(bool was) {
  // Nothing happens unless Standing() really changed while the timer is in use: after Enter,
  // before Stop and the end. The wait left is saved on a stand and restored from now on resume.
  // Example: pausing 30 ms before a frame is due resumes with a 30 ms wait.
  if (was == Standing() || !entered_ || stopped_ || ended_) return;
  if (Standing()) {
    leftNs_ = std::max<int64_t>(0, dueNs_ - timer_->NowNs());
    timer_->Stop();
  } else {
    dueNs_ = timer_->NowNs() + leftNs_;
    ScheduleNext();
  }
}

void ReplayPlayer::ScheduleNext() {
  const int64_t waitNs = std::max<int64_t>(0, dueNs_ - timer_->NowNs());
  // Nanoseconds are rounded up to whole ms so the timer never fires early: 1 ns waits 1 ms.
  timer_->Start(static_cast<int>((waitNs + 999'999) / 1'000'000));
}

int64_t ReplayPlayer::NextWaitNs() const {
  // At speed 0 or below there is no wait between frames.
  if (speed_ <= 0) return 0;
  // A stand lasts a second, as on the replay's clock.
  const int32_t gapMs = std::min(playback_.NextGapMs(), ReplayClock::kLongestGapMs);
  // Example: a 16 ms gap at speed 2 waits 8,000,000 ns. A 3000 ms stand at speed 0.5 is capped to
  // 1000 and waits 2,000,000,000 ns.
  return static_cast<int64_t>(gapMs * 1'000'000.0 / speed_);
}

void ReplayPlayer::StepDue() {
  // A timer firing during a stand, after Stop or after the end does nothing.
  if (stopped_ || ended_ || Standing()) return;
  if (!ShowNext()) return;
  // The seeker reads its index while the replay plays, once the first frame is on screen.
  if (seeking_) seeking_->seeker.IndexWhenIdle();
  const int64_t now = timer_->NowNs();
  // Paced from when this frame was due, not from when it ran: lateness does not add up.
  dueNs_ = speed_ <= 0 ? now : std::max(dueNs_, now - 1'000'000'000) + NextWaitNs();
  ScheduleNext();
}

bool ReplayPlayer::ShowNext() {
  // A false step means the tape ended or diverged.
  if (!playback_.Step()) {
    End();
    return false;
  }
  // On reaching the last recorded frame, the playback is completed at once rather than after
  // another wait.
  if (playback_.FramesRun() >= playback_.FrameCount()) {
    FinishAtLastFrame();
    return false;
  }
  emit changed();
  return true;
}

void ReplayPlayer::FinishAtLastFrame() {
  // This step runs what follows the last frame and the end's check. Its result is not needed,
  // since End follows either way.
  playback_.Step();
  End();
}

void ReplayPlayer::End() {
  ended_ = true;
  timer_->Stop();
  // A divergence is told only once, even when a seek plays to the end again.
  if (const auto& d = playback_.Diverged(); d && !toldDivergence_) {
    TellProblem(err_, path_, DifferenceLine(*d));
    toldDivergence_ = true;
  }
  if (stats_.out) {
    // Wall time runs from Enter. Both rates guard against zero, and clearing out makes later ends
    // print nothing.
    const double wallS = static_cast<double>(timer_->NowNs() - startNs_) / 1e9;
    const int frames = playback_.FramesRun();
    const double cpuMs = static_cast<double>(stats_.cpuNs() - cpuStartNs_) / 1e6;
    std::fprintf(stats_.out,
                 "replay stats: %d frames, wall %.3f s, %.1f frames/s, cpu %.3f ms/frame\n", frames,
                 wallS, wallS > 0 ? frames / wallS : 0.0, frames > 0 ? cpuMs / frames : 0.0);
    std::fflush(stats_.out);
    stats_.out = nullptr;  // the first time through only
  }
  emit changed();
}

ReplayPosition ReplayPlayer::Position() const {
  ReplayPosition p;
  p.frame = playback_.FramesRun();
  // With a seeker, the last frame is the seeker's, which becomes the last good frame once a
  // divergence has been indexed.
  p.lastFrame = seeking_ ? seeking_->seeker.LastFrame() : playback_.FrameCount();
  if (seeking_) {
    const ReplayClock& clock = seeking_->clock;
    // The tape's end includes how long its last board stood; a tape cut short by a
    // divergence ends at its last good frame.
    p.totalMs = p.lastFrame >= clock.LastFrame() ? clock.TotalMs() : clock.ElapsedMs(p.lastFrame);
    // After the end the bar sits at the total, so it shows full.
    p.elapsedMs = ended_ ? p.totalMs : clock.ElapsedMs(p.frame);
  }
  p.speed = speed_;
  p.paused = paused_;
  p.ended = ended_;
  // The game ends on its own when the bombs have taken all its strength.
  p.gameOver = ended_ && playback_.world().Strength <= 0;
  return p;
}

void ReplayPlayer::SeekTo(int32_t frame) {
  // A seek needs seeking set, Enter run and no Stop.
  if (!seeking_ || !entered_ || stopped_) return;
  if (ended_) {  // watched again
    ended_ = false;
    paused_ = false;
  }
  seeking_->seeker.Seek(frame);
  // The window is asked to show the whole board, since the seeker stepped with a quiet painter.
  if (seeking_->showWhole) seeking_->showWhole();
  // A seek onto the last frame completes the playback, as playing there would.
  if (playback_.FramesRun() >= playback_.FrameCount()) {
    FinishAtLastFrame();
    return;
  }
  timer_->Stop();
  // The next wait starts from the new frame: kept aside while standing, otherwise scheduled from
  // now.
  if (Standing()) {
    leftNs_ = NextWaitNs();
  } else {
    dueNs_ = timer_->NowNs() + NextWaitNs();
    ScheduleNext();
  }
  emit changed();
}

void ReplayPlayer::SeekBy(int64_t ms) {
  if (!seeking_) return;
  const ReplayClock& clock = seeking_->clock;
  // Example: +5000 from a frame shown at 1016 ms goes to the frame on screen at 6016 ms.
  SeekTo(clock.FrameAt(clock.ElapsedMs(playback_.FramesRun()) + ms));
}

void ReplayPlayer::SeekToFraction(double fraction) {
  if (!seeking_) return;
  const ReplayClock& clock = seeking_->clock;
  const double total = static_cast<double>(Position().totalMs);
  // The fraction is clamped and rounded to the nearest ms. Example: 0.5 of a 60,000 ms total seeks
  // to the frame at 30,000.
  SeekTo(clock.FrameAt(static_cast<int64_t>(std::clamp(fraction, 0.0, 1.0) * total + 0.5)));
}

void ReplayPlayer::StepFrames(int frames) {
  if (!seeking_ || !entered_ || stopped_) return;
  // Stepping pauses first, so the timer does not step as well.
  if (!paused_) {
    const bool was = Standing();
    paused_ = true;
    StandingChanged(was);
  }
  if (frames < 0) {
    ended_ = false;  // back from the end, still paused
    SeekTo(playback_.FramesRun() + frames);
    return;
  }
  // Each forward step shows its frame, stopping early at the end.
  for (int i = 0; i < frames && !ended_; ++i) {
    if (!ShowNext()) break;
  }
  // The frame after gets its full wait, kept for when the pause lifts.
  if (!ended_) leftNs_ = NextWaitNs();
  emit changed();
}

void ReplayPlayer::SetSpeed(double speed) {
  speed_ = speed;
  // Cues are heard only above 0 and up to kLoudestSpeed. Flat-out play is silent.
  if (seeking_) seeking_->sound.SetOpen(speed_ > 0 && speed_ <= kLoudestSpeed);
  emit changed();
}

void ReplayPlayer::Slower() {
  // The result is the largest listed speed below the present one, or the smallest when none is
  // below. From flat-out (0) every entry matches, so it lands on the fastest listed. Example: 2
  // gives 1, 3 gives 2, 0.5 stays.
  double speed = kSpeeds[0];
  for (double s : kSpeeds)
    if (speed_ <= 0 || s < speed_) speed = s;
  SetSpeed(speed);
}

void ReplayPlayer::Faster() {
  // Flat-out stays flat-out. Walking backwards, the last match is the smallest listed speed above
  // the present one; with none above, the speed stays. Example: 1 gives 2, 3 gives 4, 4 stays.
  if (speed_ <= 0) return;
  double speed = speed_;
  for (auto it = std::rbegin(kSpeeds); it != std::rend(kSpeeds); ++it)
    if (*it > speed_) speed = *it;
  SetSpeed(speed);
}

}  // namespace torvane
