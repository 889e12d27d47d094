#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "render/sharp_scaler.h"

namespace torvane {
namespace {

const QColor kSea(20, 120, 200);
const QColor kSprite(250, 210, 40);
const QColor kUndrawn(255, 0, 255);
constexpr int kW = 406, kH = 362;
const QRect kSpriteRect(100, 60, 53, 14);  // a ship-sized block on the board

QImage Board() {
  QImage board(kW, kH, QImage::Format_RGB32);
  board.fill(kSea);
  QPainter(&board).fillRect(kSpriteRect, kSprite);
  return board;
}

// The board drawn at `scale` device pixels per board pixel, as a board view of the
// normal size would show it, on a picture of the widget's device size.
QImage Shown(double scale, QRect* where = nullptr) {
  const QRect device = SharpScaler::Cover(QRectF(0, 0, kW * scale, kH * scale));
  QImage out(device.size(), QImage::Format_RGB32);
  out.fill(kUndrawn);
  const QRect shown = SharpScaler::Fit(QSize(kW, kH), device);
  if (where) *where = shown;
  SharpScaler scaler;
  QPainter p(&out);
  scaler.Draw(p, Board(), shown);
  return out;
}

bool Is(QRgb pixel, const QColor& c) {
  return (pixel & 0xFFFFFF) == (c.rgb() & 0xFFFFFF);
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
