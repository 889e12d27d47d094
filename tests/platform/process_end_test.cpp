// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "game/frame_loop.h"
#include "platform/process_end.h"
#include "support/fakes.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

// The end comes from a handler inside a frame, as the way out does; the program's event
// loop then returns, no frame follows, and the windows stay as they were until the
// process takes them away.
TEST(ProcessEndTest, EndsTheEventLoopAndTheFramesAndLeavesTheWindowsAlone) {
  QApplication& app = testing::TestApp();
  testing::GameFixture g;
  testing::FakePump pump{g.clock};
  pump.advancePerWait = 1;
  g.random.fallback = 0.99f;  // every spawn attempt draws; 0.99 creates nothing
  testing::FakePainter painter;
  FrameLoop loop{g.game, g.clock, pump, painter};
  QTimer frameStart;
  frameStart.setSingleShot(true);
  QObject::connect(&frameStart, &QTimer::timeout, [&] { loop.MainLoop(); });
  ProcessEnd end([&loop] { loop.Stop(); }, frameStart);
  QWidget window;
  window.show();

  painter.onFrame = [&] {
    if (painter.frames == 3) {
      frameStart.start(0);  // as if queued again: it must not fire
      end.EndProcess();
    }
  };
  QTimer::singleShot(0, [&] { frameStart.start(0); });
  QTimer neverEnding;
  QObject::connect(&neverEnding, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  neverEnding.start(10000);
  EXPECT_EQ(app.exec(), 0);
  EXPECT_EQ(painter.frames, 3);
  EXPECT_FALSE(frameStart.isActive());
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace torvane
