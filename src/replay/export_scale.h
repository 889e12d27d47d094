// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// A video's pixels per pixel of the board: a whole number, sharp pixels at every one.
inline constexpr int kSmallestExportScale = 1;
inline constexpr int kLargestExportScale = 8;
inline constexpr int kDefaultExportScale = 2;

}  // namespace torvane
