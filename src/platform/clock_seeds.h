// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/seams.h"

namespace torvane {

// Seeds from a high-resolution clock: a different game on every start.
class ClockSeeds : public SeedSource {
 public:
  uint32_t NextSeed() override;
};

}  // namespace torvane
