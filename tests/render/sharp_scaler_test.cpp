// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QPainter>
#include <QRandomGenerator>
#include <cmath>

#include "game/world.h"
#include "painter_sharp_scaler.h"
#include "render/scaler_rows.h"
#include "render/sharp_scaler.h"
#include "support/same_pixels.h"

namespace torvane {
namespace {

using testing::SamePixels;

const QColor kSea(20, 120, 200);
const QColor kSprite(250, 210, 40);
constexpr QRgb kUndrawn = 0xFFFF00FF;
constexpr int kW = kBoardWidth, kH = kBoardHeight;
const QSize kBoard(kW, kH);
const QRect kSpriteRect(100, 60, 53, 14);  // a ship-sized block on the board

QImage Board() {
  QImage board(kBoard, QImage::Format_RGB32);
  board.fill(kSea);
  QPainter(&board).fillRect(kSpriteRect, kSprite);
  return board;
}

// Every pixel different from its neighbours: any pixel read from the wrong place, or
// mixed with the wrong weight, shows.
QImage Noise(quint32 seed) {
  QRandomGenerator random(seed);
  QImage board(kBoard, QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y) {
    auto* line = reinterpret_cast<QRgb*>(board.scanLine(y));
    for (int x = 0; x < kW; ++x) line[x] = 0xFF000000u | random.generate();
  }
  return board;
}

QImage Blank(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kUndrawn);
  return image;
}

// The scaled board alone, target-sized.
QImage Scaled(const QImage& board, const QRect& target) {
  SharpScaler scaler;
  scaler.Prepare(board.size(), target);
  QImage out = Blank(target.size());
  scaler.Scale(board, target, out);
  return out;
}

// What the painter-based scaler draws over `target` of a device, cut to the target.
QImage Painted(const QImage& board, const QRect& target) {
  QImage device = Blank(QSize(target.right() + 1, target.bottom() + 1));
  PainterSharpScaler scaler;
  QPainter p(&device);
  scaler.Draw(p, board, target);
  p.end();
  return device.copy(target);
}

// The board drawn at `scale` device pixels per board pixel, as a board view of the
// normal size would show it, on a picture of the widget's device size.
QImage Shown(double scale, QRect* where = nullptr) {
  const QRect device = SharpScaler::Cover(QRectF(0, 0, kW * scale, kH * scale));
  const QRect shown = SharpScaler::Fit(kBoard, device);
  if (where) *where = shown;
  QImage out = Blank(device.size());
  QPainter(&out).drawImage(shown.topLeft(), Scaled(Board(), shown));
  return out;
}

bool Is(QRgb pixel, const QColor& c) {
  return (pixel & 0xFFFFFF) == (c.rgb() & 0xFFFFFF);
}

// Where the board lands: in a window at 125 %, 150 % (below a menu bar of 19 logical
// pixels) and 175 %, full screen at 1920 x 1080 and 1024 x 768, at whole scales, and on a
// device smaller than the board.
const QRect kTargets[] = {
    QRect(0, 0, 508, 453),     QRect(0, 28, 609, 543),  QRect(0, 0, 711, 634),
    QRect(354, 0, 1211, 1080), QRect(81, 0, 861, 768),  QRect(0, 0, kW, kH),
    QRect(0, 33, 812, 724),    QRect(3, 0, 1218, 1086), QRect(5, 3, 300, 268),
};

// The scaler's loops run with AVX2 where the processor has it, and without it elsewhere.
class AnyProcessor : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { scaler_rows::UseAvx2(GetParam()); }
  void TearDown() override { scaler_rows::UseAvx2(true); }
};

INSTANTIATE_TEST_SUITE_P(SharpScaler, AnyProcessor, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Avx2" : "Portable"; });

TEST_P(AnyProcessor, DrawsThePixelsOfTheEnlargeThenSmoothReduceItReplaced) {
  for (const quint32 seed : {1u, 2u}) {
    const QImage board = Noise(seed);
    for (const QRect& target : kTargets) {
      EXPECT_TRUE(SamePixels(Scaled(board, target), Painted(board, target)))
          << "target " << target.x() << "," << target.y() << " " << target.width() << "x"
          << target.height();
    }
  }
}

TEST_P(AnyProcessor, APartDrawnAloneMatchesTheWholeAndTouchesNothingElse) {
  const QImage board = Noise(3);
  for (const QRect& target : kTargets) {
    const QImage whole = Scaled(board, target);
    SharpScaler scaler;
    scaler.Prepare(kBoard, target);
    const QRect parts[] = {QRect(0, 0, 1, 1), QRect(17, 9, 45, 30), QRect(-10, -10, 4000, 20),
                           QRect(target.width() - 7, target.height() - 3, 50, 50)};
    for (const QRect& part : parts) {
      QImage out = Blank(target.size());
      scaler.Scale(board, part.translated(target.topLeft()), out);
      QImage expected = Blank(target.size());
      QPainter(&expected).drawImage(part.topLeft(), whole.copy(part));
      EXPECT_TRUE(SamePixels(out, expected)) << "part " << part.x() << "," << part.y() << " of "
                                             << target.width() << "x" << target.height();
    }
  }
}

TEST(SharpScaler, AChangedPixelChangesOnlyTheDevicePixelsItReaches) {
  const QImage board = Noise(4);
  for (const QRect& target : kTargets) {
    SharpScaler scaler;
    scaler.Prepare(kBoard, target);
    const QImage before = Scaled(board, target);
    for (const QRect& area : {QRect(0, 0, 1, 1), QRect(200, 100, 1, 1), QRect(405, 361, 1, 1),
                              QRect(0, 180, 3, 2), QRect(390, 0, 16, 5)}) {
      QImage changed = board.copy();
      QPainter(&changed).fillRect(area, QColor(0, 0, 0));
      QPainter(&changed).fillRect(area.adjusted(0, 0, -1, -1), QColor(255, 255, 255));
      const QImage after = Scaled(changed, target);
      const QRect reach = scaler.Reach(area).translated(-target.topLeft());
      QRect differ;
      for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
          if (after.pixel(x, y) != before.pixel(x, y)) differ |= QRect(x, y, 1, 1);
      EXPECT_FALSE(differ.isEmpty());
      EXPECT_TRUE(reach.contains(differ)) << "area " << area.x() << "," << area.y();
      // and it reaches no further than the filter's one pixel around the area
      const double scale = static_cast<double>(target.width()) / kW;
      EXPECT_LE(reach.width(), std::ceil((area.width() + 2) * scale) + 1);
    }
  }
}

class SharpScalerTest : public ::testing::TestWithParam<double> {};

TEST_P(SharpScalerTest, FillsTheBoardAreaWithNoFrameAndSharpSpriteEdges) {
  const double scale = GetParam();
  QRect shown;
  const QImage out = Shown(scale, &shown);
  EXPECT_EQ(shown.size(), QSize(static_cast<int>(std::lround(kW * scale)),
                                static_cast<int>(std::lround(kH * scale))));
  EXPECT_LE(std::abs(out.width() - shown.width()), 1);
  EXPECT_LE(std::abs(out.height() - shown.height()), 1);

  // No column and no row of the board area is a frame: each shows the board.
  for (int x = 0; x < shown.width(); ++x) {
    ASSERT_TRUE(Is(out.pixel(x, 0), kSea) && Is(out.pixel(x, shown.height() - 1), kSea))
        << "column " << x;
  }
  for (int y = 0; y < shown.height(); ++y) {
    ASSERT_TRUE(Is(out.pixel(0, y), kSea) && Is(out.pixel(shown.width() - 1, y), kSea))
        << "row " << y;
  }

  // Across each edge of the sprite at most one device pixel is a blend of the two sides,
  // and the sprite keeps its size: 53 board pixels are 53 x scale device pixels.
  const auto edges = [&](bool horizontal) {
    const int line = static_cast<int>(
        (horizontal ? kSpriteRect.center().y() : kSpriteRect.center().x()) * scale);
    const int length = horizontal ? shown.width() : shown.height();
    int sprite = 0, blends = 0;
    for (int i = 0; i < length; ++i) {
      const QRgb px = horizontal ? out.pixel(i, line) : out.pixel(line, i);
      if (Is(px, kSprite)) {
        ++sprite;
      } else if (!Is(px, kSea)) {
        ++blends;
      }
    }
    const double expected = (horizontal ? kSpriteRect.width() : kSpriteRect.height()) * scale;
    EXPECT_LE(blends, 2) << (horizontal ? "row" : "column") << " at scale " << scale;
    EXPECT_NEAR(sprite + blends / 2.0, expected, 1.0);
  };
  edges(true);
  edges(false);
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, SharpScalerTest,
                         ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0));

TEST(SharpScaler, WholeScalesCopyEachBoardPixelIntoASquareOfDevicePixels) {
  const QImage board = Board();
  for (int scale : {1, 2, 3}) {
    const QImage out = Shown(scale);
    ASSERT_EQ(out.size(), board.size() * scale);
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        ASSERT_EQ(out.pixel(x, y), board.pixel(x / scale, y / scale))
            << "scale " << scale << " at " << x << "," << y;
      }
    }
  }
}

TEST(SharpScaler, FitKeepsTheProportionsAndCentresOnTheScreen) {
  // a 1024 x 768 screen: the height limits the board
  const QRect fitted = SharpScaler::Fit(QSize(kW, kH), QRect(0, 0, 1024, 768));
  EXPECT_EQ(fitted.height(), 768);
  EXPECT_EQ(fitted.width(), std::lround(kW * 768.0 / kH));
  EXPECT_EQ(fitted.left(), (1024 - fitted.width()) / 2);
  EXPECT_EQ(fitted.top(), 0);
  // rounding noise of a scale factor does not add a pixel
  EXPECT_EQ(SharpScaler::Cover(QRectF(0, 27.0000001, 812.00001, 723.99999)),
            QRect(0, 27, 812, 724));
  EXPECT_EQ(SharpScaler::Cover(QRectF(0, 28.5, 507.5, 452.5)), QRect(0, 28, 508, 453));
}

}  // namespace
}  // namespace torvane
