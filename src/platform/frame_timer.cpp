// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/frame_timer.h"

#include <chrono>

namespace torvane {

void FrameTimer::FrameReleased() {
  stats_.FrameReleased(std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count());
}

}  // namespace torvane
