/*
 * Records the game's four keys for one watched window by filtering every event the application
 * delivers. Until Watch names a window, everything passes untouched. Presses and releases in that
 * window set down_ and latch pressedSinceQuery_. Pressed reads the key and clears the latch, so a
 * tap between polls counts once.
 */
#include "platform/key_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <optional>

namespace torvane {
namespace {

// Any other key passes on to Qt untouched.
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

QtKeyPoller::QtKeyPoller(QObject* parent) : QObject(parent) {
  QApplication::instance()->installEventFilter(this);
}

void QtKeyPoller::Watch(QWidget* window) {
  window_ = window;
}

// Only the latch clears here; down_ holds until the release arrives.
bool QtKeyPoller::Pressed(Key key) {
  const bool result = down_[Index(key)] || pressedSinceQuery_[Index(key)];
  pressedSinceQuery_[Index(key)] = false;
  return result;
}

void QtKeyPoller::ReleaseAll() {
  down_.fill(false);
  pressedSinceQuery_.fill(false);
}

bool QtKeyPoller::eventFilter(QObject* watched, QEvent* event) {
  if (!window_) return false;
  const QEvent::Type type = event->type();
  // A release made while another window has the focus never reaches the filter, so every key is
  // let go here.
  if ((type == QEvent::WindowDeactivate || type == QEvent::Hide) && watched == window_) {
    ReleaseAll();
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window_) return false;
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const std::optional<Key> key = GameKey(keyEvent->key());
  // Ctrl and Alt chords are neither recorded nor consumed, which leaves them to shortcuts.
  if (!key || (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  // Auto-repeats are consumed but change no state.
  if (!keyEvent->isAutoRepeat()) {
    if (type == QEvent::KeyPress) {
      down_[Index(*key)] = true;
      pressedSinceQuery_[Index(*key)] = true;
    } else {
      down_[Index(*key)] = false;
    }
  }
  // The menu bar keeps the focus after a menu is left with Escape; its own arrow-key
  // navigation may still run there, everywhere else the keys belong to the game alone.
  return qobject_cast<QMenuBar*>(widget) == nullptr;
}

}  // namespace torvane
