#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>

#include "game/seams.h"

namespace torvane {

// Polls the game's keys from the application's key events: a key counts while it is
// down, and a press is remembered until the next question about that key, so a tap
// between two frames is not lost. Only the game's own window feeds it; when that
// window loses the focus every key counts as released.
class QtKeyPoller : public QObject, public KeyPoller {
  Q_OBJECT
 public:
  explicit QtKeyPoller(QObject* parent = nullptr);
  void Watch(QWidget* window);
  bool Pressed(Key key) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReleaseAll();
  QPointer<QWidget> window_;
  std::array<bool, 4> down_{};
  std::array<bool, 4> pressedSinceQuery_{};
};

}  // namespace torvane
