// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clock_seeds.h"

#include <chrono>

namespace torvane {

uint32_t ClockSeeds::NextSeed() {
  const auto ns = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<uint32_t>(ns ^ (ns >> 32));
}

}  // namespace torvane
