// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>
#include <optional>

class QAction;
class QFrame;
class QMainWindow;
class QWidget;

namespace torvane {

// Switches the main window between its fixed size and full screen. In full screen the
// board alone fills the screen (the board view keeps its proportions, centred on black)
// and the menu bar and key-help bar are hidden; the menus' shortcuts keep working. The
// switch follows the window's state, so the desktop's own full-screen request does what
// F11 does; F11 or Escape bring back the window as it was.
class FullScreenMode : public QObject {
 public:
  struct Parts {
    QMainWindow* window;
    QWidget* client;  // the central widget, of fixed size in the window
    QFrame* boardFrame;
    QWidget* board;
    QWidget* helpBar;
  };
  explicit FullScreenMode(const Parts& parts);

  void Toggle();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply(bool full);
  void FillClient();
  void LeaveAfterManager();

  Parts p_;
  QAction* leave_;
  bool on_ = false;
  std::optional<QRect> normalGeometry_;
  QTimer awaitingManager_;  // runs from leaving full screen until the manager restores
};

}  // namespace torvane
