// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/held_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace torvane {

HeldKeyFilter::HeldKeyFilter(QWidget* window) : QObject(window), window_(window) {
  // Filters events for every object in the application; the check below keeps only those aimed at
  // widgets of this window.
  QCoreApplication::instance()->installEventFilter(this);
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Shortcuts are matched after ShortcutOverride, so accepting that event is what stops a menu
  // command from running again.
  if (type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat() || key->timestamp() == 0) return false;
  if (type == QEvent::KeyRelease) {
    releasedKey_ = key->key();
    releasedAt_ = key->timestamp();
    return false;
  }
  // Example: a release of F3 stamped 1000 is remembered; an override for F3 also stamped 1000 is
  // swallowed as the held key's repeat, while one stamped 1050 is a new press.
  if (key->key() != releasedKey_ || key->timestamp() != releasedAt_) return false;
  event->accept();  // taken by the window: no shortcut runs
  return true;
}

}  // namespace torvane
