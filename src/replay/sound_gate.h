// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "game/seams.h"

namespace torvane {

// Passes the cues on while open; shut, or with nowhere to pass them, it is silent. A
// replay shuts it for frames that are not shown one by one.
class SoundGate : public SoundPlayer {
 public:
  explicit SoundGate(SoundPlayer* out = nullptr) : out_(out) {}
  void PlaySnd(std::string_view name) override {
    if (open_ && out_) out_->PlaySnd(name);
  }
  void SetOpen(bool open) { open_ = open; }
  bool Open() const { return open_; }

 private:
  SoundPlayer* out_;
  bool open_ = true;
};

}  // namespace torvane
