// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/seams.h"

namespace torvane {

// Milliseconds of the monotonic clock, cut to 32 bits like a system tick counter.
class SteadyClock : public Clock {
 public:
  int32_t TickCount() override;
};

}  // namespace torvane
