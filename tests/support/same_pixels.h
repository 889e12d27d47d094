// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

class QImage;

namespace torvane::testing {

// Two pictures of the same size with the same colours; on failure, how many pixels differ
// and the first of them, for a readable report. Alpha is not compared.
::testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected);

}  // namespace torvane::testing
