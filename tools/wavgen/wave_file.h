// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace wavgen {

// Writes `samples` (-1..1) as a 16-bit PCM mono wave file; false if the file cannot be
// written.
bool WriteWave(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace wavgen
