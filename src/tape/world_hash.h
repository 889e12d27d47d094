// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "game/loop_counters.h"
#include "game/world.h"
#include "tape/tape.h"

namespace torvane {

// The world's state after frame `frame`: a hash of every field that plays a part, taken
// in a fixed order over integers and fixed-point values only, together with the frame
// loop's counters; and the summary a divergence is told by.
Checkpoint TakeCheckpoint(int32_t frame, const World& w, LoopCounters loop);

// What differs between a recorded state and a replayed one, in words for a person:
// "score 120 recorded, 95 replayed; ship position 200 recorded, 188 replayed".
std::string DescribeDifference(const Checkpoint& recorded, const Checkpoint& replayed);

}  // namespace torvane
