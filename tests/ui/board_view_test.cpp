// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "game/frame_loop.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "support/scripted_play.h"
#include "ui/board_view.h"
#include "ui/window_layout.h"

namespace torvane {
namespace {

constexpr int kFrames = 700;
constexpr int kFrameMs = FrameLoop::kFramePeriodMs;
constexpr QRgb kUnpainted = 0xFFFF00FF;

class NoEvents : public EventPump {
 public:
  void ProcessPending() override {}
  void WaitForEvents(int) override {}
};

// Where the board view lands on the device: its display scale, its size in logical
// pixels and its place in the window (below the menu bar in a window, the whole screen
// in full screen). At a fractional scale the view then starts between two device pixels.
struct Place {
  const char* name;
  double scale;
  QSize size;
  QPoint offset;
};

const Place kPlaces[] = {
    {"window at 100 %", 1.0, layout::kBoardSize, QPoint(2, 21)},
    {"window at 125 %", 1.25, layout::kBoardSize, QPoint(2, 21)},
    {"window at 150 %", 1.5, layout::kBoardSize, QPoint(2, 21)},
    {"window at 175 %", 1.75, layout::kBoardSize, QPoint(2, 21)},
    {"full screen at 1920 x 1080", 1.0, QSize(1920, 1080), QPoint(0, 0)},
    {"full screen at 150 % on 1920 x 1080", 1.5, QSize(1280, 720), QPoint(0, 0)},
};

void PrintTo(const Place& place, std::ostream* out) {
  *out << place.name;
}

QImage Device(const Place& place) {
  QImage image(static_cast<int>(std::ceil((place.offset.x() + place.size.width()) * place.scale)),
               static_cast<int>(std::ceil((place.offset.y() + place.size.height()) * place.scale)),
               QImage::Format_RGB32);
  image.fill(kUnpainted);
  image.setDevicePixelRatio(place.scale);
  return image;
}

// The number of rows that differ, and the first, for a readable failure.
::testing::AssertionResult SameRows(const QImage& actual, const QImage& expected) {
  int differing = 0;
  int first = -1;
  const auto bytes = static_cast<size_t>(actual.width()) * 4;
  for (int y = 0; y < actual.height(); ++y) {
    if (std::memcmp(actual.constScanLine(y), expected.constScanLine(y), bytes) == 0) continue;
    if (differing++ == 0) first = y;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " rows differ, the first is row " << first;
}

class BoardViewTest : public ::testing::TestWithParam<Place> {
 protected:
  QApplication& app = testing::TestApp();  // before any widget
  testing::FakeClock clock;
  testing::FakeKeys keys;
  testing::ScriptedRandom random;
  testing::RecordingSound sound;
  testing::RecordingDialogs dialogs;
  const SpriteStore sprites;
  BoardRenderer renderer{sprites, WindowFont(), texts::BoardTextsIn(QStringLiteral("zh_CN"))};
  Game game{Seams{clock, keys, random, sound, renderer, dialogs}};
  BoardView view{renderer, game.w};
  NoEvents pump;
  FrameLoop loop{game, clock, pump, view};
};

// The scripted game, played through the board view: each frame is painted only where the
// view asked for a repaint, onto what the frames before left, as the screen shows it. It
// must equal the whole frame painted afresh.
TEST_P(BoardViewTest, RepaintingWhatChangedShowsTheWholeFrame) {
  const Place& place = GetParam();
  view.setMinimumSize(0, 0);
  view.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  view.resize(place.size);
  testing::ScriptDraws(random);
  game.SetStartingState();

  QImage screen = Device(place);
  QImage whole = Device(place);
  const auto paintWhole = [&](QImage& image) {
    view.render(&image, place.offset, QRegion(view.rect()), {});
  };
  view.PaintFrame();
  paintWhole(screen);

  long repainted = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    clock.now += kFrameMs;
    testing::HoldKeys(keys, frame);
    loop.RunFrame();
    if (game.w.Paused) game.w.Paused = false;  // the game-over box: play on
    QRegion asked;
    for (const QRect& r : view.LastRepaint()) asked += r;
    for (const QRect& r : asked) repainted += static_cast<long>(r.width()) * r.height();
    // render() puts the region's top-left corner at the offset it is given
    view.render(&screen, place.offset + asked.boundingRect().topLeft(), asked, {});
    paintWhole(whole);
    ASSERT_TRUE(SameRows(screen, whole)) << place.name << ", frame " << frame;
    // and the board, drawn over the frame before, is the board drawn afresh
    if (frame % 50 == 0) {
      BoardRenderer fresh(sprites, WindowFont(), texts::BoardTextsIn(QStringLiteral("zh_CN")));
      fresh.PaintBoard(game.w);
      ASSERT_EQ(renderer.MainBoard(), fresh.MainBoard()) << "frame " << frame;
      ASSERT_EQ(renderer.SilhouetteLayer(), fresh.SilhouetteLayer()) << "frame " << frame;
    }
  }
  // It repaints what moved, not the board: on average well under half of it.
  const long board = static_cast<long>(view.width()) * view.height();
  EXPECT_LT(repainted, board * kFrames / 3) << place.name;

  // A frame where nothing moved repaints nothing.
  game.w.Paused = true;
  view.PaintFrame();
  view.PaintFrame();
  EXPECT_TRUE(view.LastRepaint().empty()) << place.name;
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, BoardViewTest, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace torvane
