// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

#include "game/seams.h"

namespace torvane {

// The modal boxes of the game as Qt dialogs over the main window.
class QtDialogs : public Dialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Information(const QString& title, const QString& text) override;
  bool AskYesNo(const QString& title, const QString& text) override;
  std::optional<QString> AskText(const QString& title, const QString& prompt) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace torvane
