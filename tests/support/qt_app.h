// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;
class QWidget;

namespace torvane::testing {

// The test program's one QApplication, made on first use and destroyed when the tests
// are done: a QApplication left to static destruction crashes tearing down the input
// devices that synthetic key and mouse events create.
QApplication& TestApp();

// Shows the window and makes it the active one; false when it never became active.
[[nodiscard]] bool ShowActive(QWidget& window);

}  // namespace torvane::testing
