// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "game/replay_position.h"
#include "game/window_driver.h"
#include "tape/tape_playback.h"

namespace torvane {

class ReplayClock;
class ReplaySeeker;
class SoundGate;

// Where a replay's timedemo line goes at its end (none: no line), and the process's CPU
// time in ns that it reports.
struct ReplayStats {
  std::FILE* out = nullptr;
  std::function<int64_t()> cpuNs;
};

// What paces a replay: a steady clock and one wait at a time, which calls `due` when it
// runs out.
class PacingTimer {
 public:
  virtual ~PacingTimer() = default;
  virtual int64_t NowNs() const = 0;
  virtual void Start(int ms) = 0;
  virtual void Stop() = 0;
  std::function<void()> due;
};

// The pacing timer of a window: QElapsedTimer and a precise single-shot QTimer.
class QtPacingTimer : public PacingTimer {
 public:
  QtPacingTimer();
  int64_t NowNs() const override { return clock_.nsecsElapsed(); }
  void Start(int ms) override { timer_.start(ms); }
  void Stop() override { timer_.stop(); }

 private:
  QElapsedTimer clock_;
  QTimer timer_;
};

// Shows a replay in the main window: one recorded frame per step, the steps as far apart
// as the recorded frames were (a stand a second at most), divided by the speed. The frames shown
// are the recorded ones at every speed; a late step only shortens the wait for the next, it never
// skips a frame. The window's pause holds the playback, not the game; its other commands come from
// the tape. At the end the last frame stays on screen.
//
// With a seeker it also goes to any frame at once, both ways; the frames passed over are
// neither shown nor heard.
class ReplayPlayer : public QObject, public WindowDriver {
  Q_OBJECT
 public:
  // The speeds the window steps through; the command line may give any.
  static constexpr double kSpeeds[] = {0.5, 1, 2, 4};
  // Cues are heard up to this speed.
  static constexpr double kLoudestSpeed = 4;

  // `speed` 1 is the recorded pace; 0 is as fast as it goes. `path` names the replay in
  // what is printed on `err`. Without `timer` it paces by the window's clock.
  ReplayPlayer(TapePlayback& playback, double speed, QString path, std::FILE* err,
               ReplayStats stats = {}, std::unique_ptr<PacingTimer> timer = nullptr);

  // Seeking, the replay's clock for the bar, the gate its cues pass and how the window
  // shows the board whole after a seek. Set before Enter(). The seeker reads its index
  // while the window is idle from the first frame shown on.
  struct Seeking {
    ReplaySeeker& seeker;
    const ReplayClock& clock;
    SoundGate& sound;
    std::function<void()> showWhole;
  };
  void SetSeeking(Seeking seeking);

  void StartGame() override;
  // Pause holds and resumes the playback; the rest is the tape's to give.
  void Run(Command command) override;
  void HoldFrames(bool held) override;
  void Enter() override;
  void Stop() override;

  ReplayPosition Position() const;

  // The bar's requests. A seek keeps the replay paused or playing as it was; after the end
  // it plays again.
  void TogglePause();
  void SeekTo(int32_t frame);
  void SeekBy(int64_t ms);
  void SeekToFraction(double fraction);
  // Frames on or back, pausing.
  void StepFrames(int frames);
  void Slower();
  void Faster();

 signals:
  // A frame was shown, or the pause, the speed or the end changed.
  void changed();

 private:
  void StepDue();
  void ScheduleNext();
  // Shows the next frame; false once there is none.
  bool ShowNext();
  // Completes the playback at its last frame: the commands after it and the end's check.
  void FinishAtLastFrame();
  // The wait before the next frame at this speed, in ns.
  int64_t NextWaitNs() const;
  void SetSpeed(double speed);
  // Paused by the player or held by an open menu: no frame is due.
  bool Standing() const { return paused_ || held_; }
  // Stops or restarts the pacing where Standing() changed from `was`, keeping the time
  // left to the next frame across the stand.
  void StandingChanged(bool was);
  void End();

  TapePlayback& playback_;
  double speed_;
  QString path_;
  std::FILE* err_;
  ReplayStats stats_;
  std::unique_ptr<PacingTimer> timer_;
  std::optional<Seeking> seeking_;
  // When the next frame is due, on the timer's clock; while standing, how much of the wait
  // was left.
  int64_t dueNs_ = 0;
  int64_t leftNs_ = 0;
  int64_t startNs_ = 0;
  bool paused_ = false;
  bool held_ = false;
  bool stopped_ = false;
  bool entered_ = false;
  bool ended_ = false;
  bool toldDivergence_ = false;
  int64_t cpuStartNs_ = 0;
};

}  // namespace torvane
