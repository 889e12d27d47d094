// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/steady_clock.h"

#include <chrono>

namespace torvane {

int32_t SteadyClock::TickCount() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  // Going through uint32_t keeps the low 32 bits, so the count wraps every 2^32 ms (about 49.7
  // days) and reads negative past 2^31 ms.
  return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

}  // namespace torvane
