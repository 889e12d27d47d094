// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPixmap>
#include <array>
#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

#include "icon_sizes.h"
#include "render/sprite_store.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

// A mask is black where the sprite is drawn and white around it.
const QRgb kMaskDrawn = qRgb(0, 0, 0);
const QRgb kMaskClear = qRgb(255, 255, 255);

// Loaded once: every test reads the same compiled-in pictures.
const SpriteStore& Store() {
  // A function-local static is built on the first call and then shared by every test in the
  // binary, so the pictures load once.
  static const SpriteStore store;
  return store;
}

bool Opaque(const QImage& mask, int x, int y) {
  // Compares the whole QRgb, alpha included; RGB32 masks report alpha 255, as qRgb sets it, so
  // only pure black counts.
  return mask.pixel(x, y) == kMaskDrawn;
}

int OpaqueCount(const QImage& mask) {
  int n = 0;
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) n += Opaque(mask, x, y) ? 1 : 0;
  }
  return n;
}

// One sprite's expected frame count and the size that every frame's picture and mask must share.
struct PairCase {
  const char* name;
  Sprite sprite;
  int frames;
  int width;
  int height;
};

const PairCase kPairs[] = {
    {"Ship", Sprite::Ship, 1, 53, 14},     {"Ship2", Sprite::Ship2, 1, 53, 14},
    {"Sub1", Sprite::Sub1, 1, 36, 10},     {"Sub2", Sprite::Sub2, 1, 36, 10},
    {"Crash1", Sprite::Crash1, 1, 37, 19}, {"Crash2", Sprite::Crash2, 1, 37, 19},
    {"Plane1", Sprite::Plane1, 1, 29, 12}, {"Plane2", Sprite::Plane2, 1, 29, 12},
    {"Mine", Sprite::Mine, 1, 6, 6},       {"Exp", Sprite::Exp, 4, 67, 60},
    {"Zindel", Sprite::Zindel, 3, 23, 12},
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

class SpritePair : public ::testing::TestWithParam<PairCase> {};

TEST_P(SpritePair, HasItsFramesAtItsSizeInTheRendererFormat) {
  const PairCase& c = GetParam();
  // ASSERT stops here on a wrong count, so the loop below never asks for frames the store lacks.
  ASSERT_EQ(Store().Frames(c.sprite), c.frames);
  for (int i = 0; i < c.frames; ++i) {
    SCOPED_TRACE(i);
    for (const QImage* image : {&Store().Picture(c.sprite, i), &Store().Mask(c.sprite, i)}) {
      EXPECT_EQ(image->size(), QSize(c.width, c.height));
      EXPECT_EQ(image->format(), QImage::Format_RGB32);
    }
  }
}

TEST_P(SpritePair, FollowsTheMaskConvention) {
  const PairCase& c = GetParam();
  for (int i = 0; i < Store().Frames(c.sprite); ++i) {
    SCOPED_TRACE(i);
    const QImage& picture = Store().Picture(c.sprite, i);
    const QImage& mask = Store().Mask(c.sprite, i);
    int wrongMask = 0;
    int litOutside = 0;
    for (int y = 0; y < mask.height(); ++y) {
      for (int x = 0; x < mask.width(); ++x) {
        const QRgb m = mask.pixel(x, y) & 0xFFFFFF;
        if (m != (kMaskDrawn & 0xFFFFFF) && m != (kMaskClear & 0xFFFFFF)) ++wrongMask;
        // A clear mask pixel needs a black picture pixel; a drawn one may hold any colour.
        if (m == (kMaskClear & 0xFFFFFF) && (picture.pixel(x, y) & 0xFFFFFF) != 0) ++litOutside;
      }
    }
    EXPECT_EQ(wrongMask, 0) << "mask pixels neither black nor white";
    EXPECT_EQ(litOutside, 0) << "picture pixels not black outside the mask";
    // Taken together, the two bounds need at least one drawn pixel and at least one clear one.
    EXPECT_GT(OpaqueCount(mask), 0) << "an empty sprite";
    EXPECT_LT(OpaqueCount(mask), mask.width() * mask.height()) << "a sprite with no outline";
  }
}

// Test names come from the case names, so each must be unique and valid as a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(AllPairs, SpritePair, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

struct MirrorCase {
  const char* name;
  Sprite left;
  Sprite right;
};

void PrintTo(const MirrorCase& c, std::ostream* os) {
  *os << c.name;
}

class MirrorPair : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorPair, IsTheExactMirror) {
  const MirrorCase& c = GetParam();
  // mirrored(true, false) flips left to right only; the equality needs the same size and pixels.
  EXPECT_EQ(Store().Picture(c.right), Store().Picture(c.left).mirrored(true, false));
  EXPECT_EQ(Store().Mask(c.right), Store().Mask(c.left).mirrored(true, false));
}

// The highest point (mast, conning tower, tail fin) is right of the middle in the picture that
// faces left, and the wreck's bow is the lowest point, at the left.
TEST_P(MirrorPair, FacesLeftThenRight) {
  const MirrorCase& c = GetParam();
  const QImage& mask = Store().Mask(c.left);
  // The wreck is scanned from the bottom row up, the others from the top down.
  const bool wreck = c.left == Sprite::Crash1;
  int markX = -1;
  // The scan stops at the first row holding a drawn pixel; markX is that row's leftmost drawn
  // column.
  for (int row = 0; row < mask.height() && markX < 0; ++row) {
    const int y = wreck ? mask.height() - 1 - row : row;
    for (int x = 0; x < mask.width(); ++x) {
      if (Opaque(mask, x, y)) {
        markX = x;
        break;
      }
    }
  }
  ASSERT_GE(markX, 0);
  if (wreck) {
    EXPECT_LT(markX, mask.width() / 2);
  } else {
    // For the 53-wide ship the middle is 53 / 2 = 26, so the highest point's leftmost pixel must
    // be at column 27 or beyond.
    EXPECT_GT(markX, mask.width() / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(AllMirrors, MirrorPair,
                         ::testing::Values(MirrorCase{"Ship", Sprite::Ship, Sprite::Ship2},
                                           MirrorCase{"Sub", Sprite::Sub1, Sprite::Sub2},
                                           MirrorCase{"Crash", Sprite::Crash1, Sprite::Crash2},
                                           MirrorCase{"Plane", Sprite::Plane1, Sprite::Plane2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mine, IsACentredDiscOf24Pixels) {
  const QImage& mask = Store().Mask(Sprite::Mine);
  // Drawn pixels per row, top to bottom; they sum to 2 + 4 + 6 + 6 + 4 + 2 = 24, the count checked
  // below.
  const std::array<int, 6> widths = {2, 4, 6, 6, 4, 2};
  for (int y = 0; y < 6; ++y) {
    const int w = widths[static_cast<size_t>(y)];
    for (int x = 0; x < 6; ++x) {
      // Each row's run is centred: for w = 2 it is x in [2, 4), for w = 6 all of [0, 6); every
      // pixel outside it must be clear.
      EXPECT_EQ(Opaque(mask, x, y), x >= (6 - w) / 2 && x < (6 + w) / 2) << x << "," << y;
    }
  }
  EXPECT_EQ(OpaqueCount(mask), 24);
}

TEST(Creature, FramesDifferOnlyByAFewPixelsAtTheLowerRight) {
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      SCOPED_TRACE(::testing::Message() << a << " vs " << b);
      const QImage& pa = Store().Picture(Sprite::Zindel, a);
      const QImage& pb = Store().Picture(Sprite::Zindel, b);
      const QImage& ma = Store().Mask(Sprite::Zindel, a);
      const QImage& mb = Store().Mask(Sprite::Zindel, b);
      int differ = 0;
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 23; ++x) {
          // A pixel counts as changed if the picture or the mask differs there.
          if (pa.pixel(x, y) == pb.pixel(x, y) && ma.pixel(x, y) == mb.pixel(x, y)) continue;
          ++differ;
          // Every change must fall in the block from column 14 and row 6 to the lower right corner
          // of the 23 x 12 frame.
          EXPECT_TRUE(x >= 14 && y >= 6) << "changed pixel at " << x << "," << y;
        }
      }
      EXPECT_GT(differ, 0);
      // At least one and at most 30 of the 276 pixels may differ.
      EXPECT_LE(differ, 30);
    }
  }
}

TEST(Explosion, GrowsToTheFireballAndFadesToSmoke) {
  std::array<int, 4> area{};
  for (int i = 0; i < 4; ++i)
    area[static_cast<size_t>(i)] = OpaqueCount(Store().Mask(Sprite::Exp, i));
  // The area must strictly grow over the first three frames, and the last frame must be smaller
  // than the third.
  EXPECT_LT(area[0], area[1]);
  EXPECT_LT(area[1], area[2]);
  EXPECT_LT(area[3], area[2]);
  // Half of the 67 x 60 picture is 2010 pixels; the third frame must cover more.
  EXPECT_GT(area[2], 67 * 60 / 2) << "the fireball fills most of the picture";
  // The flash sits where the charge was: the charge's middle is at (33, 28) in the picture.
  EXPECT_TRUE(Opaque(Store().Mask(Sprite::Exp, 0), 33, 28));
}

// Mean colour of one row.
std::array<double, 3> RowMean(const QImage& image, int y) {
  // Sums each channel over the row, then divides by the width to give the mean.
  std::array<double, 3> sum{};
  for (int x = 0; x < image.width(); ++x) {
    const QRgb p = image.pixel(x, y);
    sum[0] += qRed(p);
    sum[1] += qGreen(p);
    sum[2] += qBlue(p);
  }
  for (double& v : sum) v /= image.width();
  return sum;
}

// Sum of absolute channel differences, from 0 for equal colours to 765 for black against white.
int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

class SceneTest : public ::testing::TestWithParam<int> {};

TEST_P(SceneTest, FillsTheBoard) {
  const QImage& scene = Store().Scene(GetParam());
  EXPECT_EQ(scene.size(), QSize(kBoardWidth, kBoardHeight));
  EXPECT_EQ(scene.format(), QImage::Format_RGB32);
}

// The sea starts at row 119 in every scene: the step from row 118 to 119 is seen in every
// column and is the sharpest change of the rows around the horizon.
TEST_P(SceneTest, SeaStartsAtRow119) {
  const QImage& scene = Store().Scene(GetParam());
  int weakColumns = 0;
  for (int x = 0; x < scene.width(); ++x) {
    // Every column must change by at least 30 across rows 118 to 119; any weaker column fails the
    // test.
    if (Distance(scene.pixel(x, 118), scene.pixel(x, 119)) < 30) ++weakColumns;
  }
  EXPECT_EQ(weakColumns, 0);
  int sharpest = -1;
  double most = -1;
  // Row pairs (100, 101) to (139, 140) are compared; sharpest holds the upper row of the biggest
  // step, and a tie keeps the first.
  for (int y = 100; y < 140; ++y) {
    const auto a = RowMean(scene, y);
    const auto b = RowMean(scene, y + 1);
    const double step = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    if (step > most) {
      most = step;
      sharpest = y;
    }
  }
  EXPECT_EQ(sharpest, 118);
}

INSTANTIATE_TEST_SUITE_P(AllScenes, SceneTest, ::testing::Range(0, kSceneCount));

TEST(Scenes, FiveIsZeroAndTheOthersDiffer) {
  // Scene 5 must equal scene 0, while scenes 0 to 4 must all differ pairwise.
  EXPECT_EQ(Store().Scene(5), Store().Scene(0));
  for (int a = 0; a < 5; ++a) {
    for (int b = a + 1; b < 5; ++b) EXPECT_NE(Store().Scene(a), Store().Scene(b)) << a << b;
  }
}

TEST(HandCursor, Is32SquareWithTheHotSpotOnTheFingertip) {
  testing::TestApp();  // cursors and icons are pixmaps
  const QCursor cursor = Store().HandCursor();
  EXPECT_EQ(cursor.hotSpot(), QPoint(12, 1));
  // Converted to ARGB32 so that the alpha read below reflects the pixmap's transparency.
  const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(image.pixel(12, 1)), 255) << "the hot spot is on the finger";
  // Above the hot spot any nonzero alpha is enough, where the hot spot itself must be fully
  // opaque.
  EXPECT_EQ(qAlpha(image.pixel(12, 0)) > 0 ? 1 : 0, 1) << "the fingertip's outline";
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
}

TEST(WindowIcon, OffersEverySize) {
  testing::TestApp();  // cursors and icons are pixmaps
  const QList<QSize> sizes = Store().WindowIcon().availableSizes();
  // Extra sizes are allowed; each listed size must be offered as a square.
  for (int s : kIconSizes) EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
}

}  // namespace
}  // namespace torvane
