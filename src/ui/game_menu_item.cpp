// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/game_menu_item.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace torvane {

QAction* AddGameMenuItem(QMainWindow& window, const QString& text, const QString& objectName) {
  // The menu is found by object name, so a window without a menu named mnuGame gets no item and
  // the caller gets null.
  auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuGame"));
  if (!menu) return nullptr;
  auto* action = new QAction(text, menu);
  action->setObjectName(objectName);
  // Inserted before mnuGameSeparator, which keeps Exit last; with no such separator the
  // before-action is null and the item is appended.
  menu->insertAction(window.findChild<QAction*>(QStringLiteral("mnuGameSeparator")), action);
  return action;
}

}  // namespace torvane
