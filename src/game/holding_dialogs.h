// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "game/seams.h"

namespace torvane {

// A modal box holds the game still: the time it stood open is no frame's interval.
class HoldingDialogs : public Dialogs {
 public:
  HoldingDialogs(Dialogs& boxes, FrameObserver& observer) : boxes_(boxes), observer_(observer) {}
  void Information(const QString& title, const QString& text) override {
    boxes_.Information(title, text);
    observer_.Held();
  }
  bool AskYesNo(const QString& title, const QString& text) override {
    const bool yes = boxes_.AskYesNo(title, text);
    observer_.Held();
    return yes;
  }
  std::optional<QString> AskText(const QString& title, const QString& prompt) override {
    auto answer = boxes_.AskText(title, prompt);
    observer_.Held();
    return answer;
  }

 private:
  Dialogs& boxes_;
  FrameObserver& observer_;
};

}  // namespace torvane
