// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt_key_poller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

namespace torvane {
namespace {

std::optional<Key> GameKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_E:
      return Key::E;
    default:
      return std::nullopt;
  }
}

size_t Index(Key k) {
  return static_cast<size_t>(k);
}

}  // namespace

QtKeyPoller::QtKeyPoller(QObject* parent, KeyboardReader reader)
    : QObject(parent), reader_(std::move(reader)) {
  QApplication::instance()->installEventFilter(this);
}

void QtKeyPoller::Watch(QWidget* window) {
  window_ = window;
}

bool QtKeyPoller::Pressed(Key key) {
  const size_t i = Index(key);
  const bool result = keyboard_[i] || gamepad_[i] || pressedSinceQuery_[i];
  pressedSinceQuery_[i] = false;
  return result;
}

bool QtKeyPoller::Active() const {
  return window_ && window_->isActiveWindow();
}

bool QtKeyPoller::TakesPresses() const {
  return Active() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget();
}

void QtKeyPoller::SetGamepadHeld(Key key, bool down) {
  if (!down) {
    gamepad_[Index(key)] = false;
  } else if (TakesPresses() && !gamepad_[Index(key)]) {
    Press(gamepad_, key);
  }
}

void QtKeyPoller::Press(HeldKeys& source, Key key) {
  source[Index(key)] = true;
  pressedSinceQuery_[Index(key)] = true;
}

void QtKeyPoller::ReleaseAll() {
  keyboard_.fill(false);
  gamepad_.fill(false);
  pressedSinceQuery_.fill(false);
}

void QtKeyPoller::ReadKeyboardAfresh() {
  if (!reader_) return;
  const std::optional<HeldKeys> held = reader_();
  if (held) keyboard_ = *held;
}

void QtKeyPoller::MenuClosed() {
  // What is still held then counts from now on, as after a change of focus.
  if (TakesPresses()) emit activeChanged(true);
}

bool QtKeyPoller::eventFilter(QObject* watched, QEvent* event) {
  if (!window_) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::Hide) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Asked once the menu has gone: walking the menu bar closes one menu and opens the next.
    if (widget && widget->windowType() == Qt::Popup) {
      QTimer::singleShot(0, this, &QtKeyPoller::MenuClosed);
    }
  }
  if (watched == window_) {
    if (type == QEvent::WindowDeactivate || type == QEvent::Hide) {
      ReleaseAll();
      emit activeChanged(false);
      return false;
    }
    if (type == QEvent::WindowActivate) {
      // Keys that went down or up while another window had the focus.
      ReadKeyboardAfresh();
      emit activeChanged(true);
      return false;
    }
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const std::optional<Key> key = GameKey(keyEvent->key());
  if (!key) return false;
  // A release counts whatever the modifiers and wherever it lands (in an open menu, say):
  // a key must never stay down after the player has let it go.
  if (type == QEvent::KeyRelease && !keyEvent->isAutoRepeat()) keyboard_[Index(*key)] = false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window_) return false;
  if (type == QEvent::KeyPress && !keyEvent->isAutoRepeat()) Press(keyboard_, *key);
  // The menu bar keeps the focus after a menu is left with Escape; its own arrow-key
  // navigation may still run there, everywhere else the keys belong to the game alone.
  return qobject_cast<QMenuBar*>(widget) == nullptr;
}

}  // namespace torvane
