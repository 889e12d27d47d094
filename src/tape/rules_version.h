// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace torvane {

// The version of the rules a replay was recorded under. Raise it in the commit that makes
// recorded games play differently, and re-record the regression replays there
// (tools/record_replays.py, and the scripted game of tests/replay/ with the replay
// fuzzer's seeds): a replay of another version is refused rather than played wrong.
inline constexpr int32_t kRulesVersion = 1;

}  // namespace torvane
