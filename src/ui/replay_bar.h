// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "game/replay_position.h"

class QLabel;
class QMainWindow;
class QToolButton;

namespace torvane {

class ReplayTimeline;

// The bar over a replay's board: play and pause, the time into the game and its length,
// the timeline, the speed, whose game it is and the notice of its end. It shows what it is
// told and turns clicks and the replay's keys into requests: ← and → 5 s back and on, Home
// and End, "," and "." a frame back and on, Space to pause or play, "-" and "+" the speed.
class ReplayBar : public QWidget {
  Q_OBJECT
 public:
  // A time as the bar writes it.
  using TimeText = std::function<QString(int64_t ms)>;
  // How far the arrow keys move the replay.
  static constexpr int64_t kJumpMs = 5000;

  ReplayBar(TimeText timeText, const QString& caption, QWidget* parent = nullptr);

  // A bar put over `window`'s board, taking the replay's keys while the window is active.
  static ReplayBar* AddTo(QMainWindow& window, TimeText timeText, const QString& caption);

  // Repaints only what differs from what it shows.
  void Show(const ReplayPosition& state);

 signals:
  void pauseToggled();
  void seekByRequested(int64_t ms);
  void seekToStartRequested();
  void seekToEndRequested();
  void stepRequested(int frames);
  void slowerRequested();
  void fasterRequested();
  void seekToFractionRequested(double fraction);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool TakeKey(int key, bool repeated);

  TimeText timeText_;
  QWidget* window_ = nullptr;
  QToolButton* play_;
  QLabel* time_;
  ReplayTimeline* timeline_;
  QLabel* speed_;
  QLabel* caption_;
  QLabel* notice_;
  ReplayPosition shown_;
  bool any_ = false;
};

}  // namespace torvane
