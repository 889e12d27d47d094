// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "game/seams.h"

namespace torvane {

using HeldKeys = std::array<bool, kGameKeys>;  // indexed by Key

// Polls the game's keys from the application's key events and from gamepads: a key
// counts while it is down, and a press is remembered until the next question about that
// key, so a tap between two frames is not lost. Presses count only while the game's
// window is active and no menu or box holds it; every release counts, from wherever it
// comes. When the window loses
// the focus every key counts as released, and when it gets it back the keyboard is read
// afresh.
class QtKeyPoller : public QObject, public KeyPoller {
  Q_OBJECT
 public:
  // Reads which of the game's keys the keyboard holds now; std::nullopt where the
  // window system cannot tell.
  using KeyboardReader = std::function<std::optional<HeldKeys>()>;

  explicit QtKeyPoller(QObject* parent = nullptr, KeyboardReader reader = nullptr);
  void Watch(QWidget* window);
  bool Pressed(Key key) override;

  // A gamepad's control standing for `key` went down or up.
  void SetGamepadHeld(Key key, bool down);
  // Whether the game's window is active.
  bool Active() const;
  // Whether presses reach the game: its window is active and no menu or modal box holds
  // it. A press made meanwhile is not carried out afterwards.
  bool TakesPresses() const;

 signals:
  // The game takes presses again (true): its window became active, or the last menu over
  // it closed; or its window lost the focus (false).
  void activeChanged(bool active);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Press(HeldKeys& source, Key key);
  void ReleaseAll();
  void ReadKeyboardAfresh();
  void MenuClosed();

  QPointer<QWidget> window_;
  KeyboardReader reader_;
  HeldKeys keyboard_{};
  HeldKeys gamepad_{};
  HeldKeys pressedSinceQuery_{};
};

}  // namespace torvane
