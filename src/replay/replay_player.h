#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "game/tape_playback.h"
#include "game/window_driver.h"

namespace torvane {

// Where a replay's timedemo line goes at its end (none: no line), and the process's CPU
// time in ns that it reports.
struct ReplayStats {
  std::FILE* out = nullptr;
  std::function<int64_t()> cpuNs;
};

// Shows a replay in the main window: one recorded frame per step, the steps as far apart
// as the recorded frames were, divided by the speed. The frames shown are the recorded
// ones at every speed; a late step only shortens the wait for the next, it never skips a
// frame. The window's pause holds the playback, not the game; its other commands come from
// the tape. At the end the last frame stays on screen.
class ReplayPlayer : public QObject, public WindowDriver {
  Q_OBJECT
 public:
  // `speed` 1 is the recorded pace; 0 is as fast as it goes. `path` names the replay in
  // what is printed on `err`.
  ReplayPlayer(TapePlayback& playback, double speed, QString path, std::FILE* err,
               ReplayStats stats = {});

  void StartGame() override;
  // Pause holds and resumes the playback; the rest is the tape's to give.
  void Run(Command command) override;
  void HoldFrames(bool held) override;
  void Enter() override;
  void Stop() override;

 private:
  void StepDue();
  void ScheduleNext();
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
  QTimer timer_;
  QElapsedTimer clock_;
  // When the next frame is due, on clock_; while standing, how much of the wait was left.
  qint64 dueNs_ = 0;
  qint64 leftNs_ = 0;
  bool paused_ = false;
  bool held_ = false;
  bool stopped_ = false;
  bool entered_ = false;
  bool ended_ = false;
  int64_t cpuStartNs_ = 0;
};

}  // namespace torvane
