// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/qt_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

namespace torvane::testing {
namespace {

std::unique_ptr<QApplication>& Instance() {
  // A function-local static, made on the first call, so TestApp and the environment's TearDown
  // reach the same pointer.
  static std::unique_ptr<QApplication> app;
  return app;
}

class AppEnvironment : public ::testing::Environment {
 public:
  // Resetting here destroys the QApplication after the last test, before statics are torn down.
  void TearDown() override { Instance().reset(); }
};

}  // namespace

QApplication& TestApp() {
  if (!Instance()) {
    // Set only when unset, so a run can still choose its own platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps using argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "torvane-tests";
    static char* argv[] = {name, nullptr};
    Instance() = std::make_unique<QApplication>(argc, argv);
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);  // gtest owns it
  }
  return *Instance();
}

bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace torvane::testing
