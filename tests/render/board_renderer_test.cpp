// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/texts.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "support/full_board.h"
#include "support/qt_app.h"
#include "support/same_pixels.h"

// Every heap allocation of the thread under measurement is counted here: Qt's strings,
// images and layouts allocate through malloc, not through operator new. Sanitizers bring
// their own allocator, so the count is left out of those builds.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define TORVANE_COUNTS_ALLOCATIONS 1
extern "C" {
// glibc's own allocator entry points, declared so the replacement functions below can hand each
// request to the real allocator instead of calling back into themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}
namespace {
// Thread-local, so only the thread that switches it on is counted; allocations made meanwhile by
// any other thread are left out.
thread_local bool tCounting = false;
// Reset to zero by the caller before each measured call and read right after it.
thread_local long tAllocations = 0;
}  // namespace
// Each of these replacements adds one while counting is on, whatever the size, and then forwards
// unchanged. free is left alone because releasing memory is not an allocation.
extern "C" void* malloc(size_t size) noexcept {
  if (tCounting) ++tAllocations;
  return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) noexcept {
  if (tCounting) ++tAllocations;
  return __libc_calloc(count, size);
}
// A realloc counts as one allocation even when it shrinks the block or is given a null block.
extern "C" void* realloc(void* block, size_t size) noexcept {
  if (tCounting) ++tAllocations;
  return __libc_realloc(block, size);
}
#endif

namespace torvane {
namespace {

using testing::SamePixels;

// Plain RGB values with no alpha byte, to compare with what Rgb returns.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhiteRgb = 0xFFFFFF;

// Masks off the alpha byte, which Format_RGB32 fills with 0xFF, so pixels compare directly with
// kBlack and kWhiteRgb.
QRgb Rgb(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

// A picture's pixel, black outside it (black adds nothing to an OR).
QRgb At(const QImage& image, int x, int y) {
  // Lets callers read a sprite at an offset that may lie outside it, including negative ones, and
  // OR the result in without a bounds check.
  return image.valid(x, y) ? Rgb(image, x, y) : kBlack;
}

// A blank board-sized layer: black is the empty colour layer, white an empty mask layer.
QImage Board(Qt::GlobalColor colour) {
  QImage image(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Counts black pixels with the right and bottom edges included; QRect's right() is left + width -
// 1, so QRect(38, 5, 6, 6) covers exactly 36 pixels.
int BlackPixels(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Rgb(image, x, y) == kBlack) ++n;
  return n;
}

// A sinkStep of 0 makes a live submarine with speed 2 and 50 points. Any other value makes a
// sinking wreck with neither, which is drawn with a crash sprite in the mark layer.
void AddSub(World& w, int slot, int x, int y, int dir, int sinkStep) {
  SubRec& s = w.Subs[slot];
  s.X = static_cast<int16_t>(x);
  s.Y = static_cast<int16_t>(y);
  s.Active = true;
  s.Dir = static_cast<int16_t>(dir);
  s.Speed = sinkStep == 0 ? 2 : 0;
  s.Points = sinkStep == 0 ? 50 : 0;
  s.SinkStep = static_cast<int16_t>(sinkStep);
}

// The direction picks Plane1 when it is direction::kLeft and Plane2 otherwise.
void AddPlane(World& w, int slot, int x, int y, int dir) {
  PlaneRec& a = w.Planes[slot];
  a.X = static_cast<int16_t>(x);
  a.Y = static_cast<int16_t>(y);
  a.Active = true;
  a.Dir = static_cast<int16_t>(dir);
  a.Speed = 4;
}

// Aggregate order is x, y, then the active flag.
void AddMine(World& w, int slot, int x, int y) {
  w.Mines[slot] = MineRec{static_cast<int16_t>(x), static_cast<int16_t>(y), true};
}

// A bomb also gets a horizontal speed of 4 in Fixed units; the drawing reads only its position and
// active flag.
void AddBomb(World& w, int slot, int x, int y) {
  BombRec& b = w.Bombs[slot];
  b.X = static_cast<int16_t>(x);
  b.Y = static_cast<int16_t>(y);
  b.Active = true;
  b.VX = Fixed::FromInt(4);
}

// The frame is divided by kFramesPerExplosionStage to choose the explosion image.
void AddExplosion(World& w, int slot, int x, int y, int frame) {
  w.Explosions[slot] = ExplosionRec{static_cast<int16_t>(x), static_cast<int16_t>(y), true,
                                    static_cast<int16_t>(frame)};
}

// A facing of direction::kLeft draws Ship and direction::kRight draws Ship2; any other value draws
// no ship.
void SetShip(World& w, int x, int y, int facing) {
  w.ShipX = static_cast<int16_t>(x);
  w.ShipY = static_cast<int16_t>(y);
  w.Facing = static_cast<int16_t>(facing);
}

// Turns the creature on and sets the image index it is drawn with.
void SetCreature(World& w, int x, int y, int frame) {
  w.ZindelActive = true;
  w.ZindelX = static_cast<int16_t>(x);
  w.ZindelY = static_cast<int16_t>(y);
  w.ZindelFrame = static_cast<int16_t>(frame);
}

// The frame built the platform's way: QPainter raster operations on every layer.
struct Frame {
  // colours collects the ORed pictures, silhouettes the masks of what hit tests may touch, marks
  // the masks of everything else, and main is their combination over the scene.
  QImage main, colours, silhouettes, marks;
};

// Builds the background every frame starts from: the scene with the three status lines, drawn the
// way the renderer is expected to draw them.
QImage SceneWithText(const SpriteStore& store, const BoardRenderer& r, const QFont& font,
                     const World& w) {
  // Text written straight onto the board, which carries its own resolution.
  QImage image = Board(Qt::black);
  // QPainter sizes the font from the device's resolution, so copying the renderer's board
  // resolution keeps glyphs the same pixel size as the renderer's.
  image.setDotsPerMeterX(r.MainBoard().dotsPerMeterX());
  image.setDotsPerMeterY(r.MainBoard().dotsPerMeterY());
  QPainter p(&image);
  p.drawImage(0, 0, store.Scene(w.SceneIndex));
  p.setFont(font);
  p.setPen(Qt::black);
  // drawText takes the baseline as y, so adding the ascent puts the top of each line's glyphs at
  // StatusLineTop.
  const int ascent = p.fontMetrics().ascent();
  p.drawText(0, r.StatusLineTop(0) + ascent, QString::fromUtf8(texts::kAmmoLabel));
  p.drawText(0, r.StatusLineTop(1) + ascent,
             QString::fromUtf8(texts::kScoreLabel) + QString::number(w.Score));
  p.drawText(0, r.StatusLineTop(2) + ascent,
             QString::fromUtf8(texts::kStrengthLabel) + QString::number(w.Strength));
  return image;
}

Frame ExpectedFrame(const SpriteStore& store, const BoardRenderer& r, const QFont& font,
                    const World& w) {
  // Each layer starts at the identity of the operation it receives: black for ORed colours and
  // white for ANDed masks.
  Frame f{SceneWithText(store, r, font, w), Board(Qt::black), Board(Qt::white), Board(Qt::white)};
  // Each call opens and closes its own painter, so every draw is finished before the next begins.
  // The raster operations combine the pixel values bit by bit instead of blending them.
  const auto apply = [](QImage& layer, const QImage& source, int x, int y,
                        QPainter::CompositionMode op) {
    QPainter p(&layer);
    p.setCompositionMode(op);
    p.drawImage(x, y, source);
  };
  const auto andInto = [&](QImage& layer, const QImage& mask, int x, int y) {
    apply(layer, mask, x, y, QPainter::RasterOp_SourceAndDestination);
  };
  const auto orInto = [&](QImage& layer, const QImage& picture, int x, int y) {
    apply(layer, picture, x, y, QPainter::RasterOp_SourceOrDestination);
  };
  // A sprite ANDs its mask into the chosen mask layer, which goes black where the sprite is
  // opaque, and ORs its picture into the shared colour layer.
  const auto sprite = [&](QImage& maskLayer, Sprite s, int index, int x, int y) {
    andInto(maskLayer, store.Mask(s, index), x, y);
    orInto(f.colours, store.Picture(s, index), x, y);
  };
  // Icon i sits at x = 38 + 7 * i on row 5; with Ammo 3 that gives x 38, 45 and 52. A zero or
  // negative Ammo draws none.
  for (int i = 0; i < w.Ammo; ++i) sprite(f.silhouettes, Sprite::Mine, 0, 38 + 7 * i, 5);
  if (w.Facing == direction::kLeft) sprite(f.silhouettes, Sprite::Ship, 0, w.ShipX, w.ShipY);
  if (w.Facing == direction::kRight) sprite(f.silhouettes, Sprite::Ship2, 0, w.ShipX, w.ShipY);
  if (w.ZindelActive) sprite(f.silhouettes, Sprite::Zindel, w.ZindelFrame, w.ZindelX, w.ZindelY);
  {
    // The braces end this painter before the helpers open their own on the same image, because a
    // paint device takes only one active painter at a time. Bombs become a two-pixel diagonal in
    // the mark layer and get no colour.
    QPainter p(&f.marks);
    p.setPen(QPen(Qt::black, 1));
    for (const BombRec& b : w.Bombs)
      if (b.Active) p.drawLine(b.X, b.Y, b.X + 1, b.Y + 1);
  }
  for (const MineRec& m : w.Mines)
    if (m.Active) sprite(f.marks, Sprite::Mine, 0, m.X, m.Y);
  for (const PlaneRec& a : w.Planes)
    if (a.Active)
      sprite(f.marks, a.Dir == direction::kLeft ? Sprite::Plane1 : Sprite::Plane2, 0, a.X, a.Y);
  for (const SubRec& s : w.Subs) {
    if (!s.Active) continue;
    const bool sinking = s.SinkStep != 0;
    // Sinking submarines use the crash sprites and go into the mark layer. Live ones go into the
    // silhouettes, so hit tests see only live submarines.
    const Sprite kind = sinking ? (s.Dir == direction::kLeft ? Sprite::Crash1 : Sprite::Crash2)
                                : (s.Dir == direction::kLeft ? Sprite::Sub1 : Sprite::Sub2);
    andInto(sinking ? f.marks : f.silhouettes, store.Mask(kind), s.X, s.Y);
    // Unlike the sprite helper, a submarine first ANDs its mask into the colour layer. This clears
    // the colours drawn before it under its opaque pixels, so it replaces them instead of mixing
    // with them.
    andInto(f.colours, store.Mask(kind), s.X, s.Y);
    orInto(f.colours, store.Picture(kind), s.X, s.Y);
  }
  for (const ExplosionRec& e : w.Explosions)
    if (e.Active) sprite(f.marks, Sprite::Exp, e.Frame / kFramesPerExplosionStage, e.X, e.Y);
  // The board is (scene AND silhouettes AND marks) OR colours, the same formula that
  // FullBoardEqualsTheLayersCombined checks pixel by pixel.
  andInto(f.main, f.silhouettes, 0, 0);
  andInto(f.main, f.marks, 0, 0);
  orInto(f.main, f.colours, 0, 0);
  return f;
}

// Each test gets a fresh sprite store, font, renderer and default World.
class BoardRendererTest : public ::testing::Test {
 protected:
  ::testing::AssertionResult MatchesPlatformDrawing(const World& w) {
    const Frame f = ExpectedFrame(store, renderer, font, w);
    for (const auto& [name, actual, expected] :
         {std::tuple{"ColourLayer", &renderer.ColourLayer(), &f.colours},
          std::tuple{"SilhouetteLayer", &renderer.SilhouetteLayer(), &f.silhouettes},
          std::tuple{"MarkLayer", &renderer.MarkLayer(), &f.marks},
          std::tuple{"MainBoard", &renderer.MainBoard(), &f.main}}) {
      auto same = SamePixels(*actual, *expected);
      if (!same) return same << " in " << name;
    }
    return ::testing::AssertionSuccess();
  }

  // Members are built in declaration order, so the application exists before the font and the
  // renderer are created.
  QApplication& app = testing::TestApp();  // fonts need it
  SpriteStore store;
  QFont font = WindowFont();
  // The expected frame writes the texts:: labels itself, so it matches only while these zh_CN
  // board texts are the ones the renderer writes; the glyph test also relies on them being
  // Chinese.
  BoardRenderer renderer{store, font, texts::BoardTextsIn(QStringLiteral("zh_CN"))};
  World w;
};

// Before any PaintBoard the main board is the bare first scene, with no status text yet.
TEST_F(BoardRendererTest, StartsWithBlackColoursWhiteMasksAndTheFirstScene) {
  EXPECT_TRUE(SamePixels(renderer.ColourLayer(), Board(Qt::black)));
  EXPECT_TRUE(SamePixels(renderer.SilhouetteLayer(), Board(Qt::white)));
  EXPECT_TRUE(SamePixels(renderer.MarkLayer(), Board(Qt::white)));
  EXPECT_TRUE(SamePixels(renderer.MainBoard(), store.Scene(0)));
  for (const QImage* image : {&renderer.MainBoard(), &renderer.ColourLayer(),
                              &renderer.SilhouetteLayer(), &renderer.MarkLayer()}) {
    EXPECT_EQ(image->size(), QSize(kBoardWidth, kBoardHeight));
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
  }
  // The board's text keeps the size it has at 96 dpi.
  EXPECT_EQ(renderer.MainBoard().logicalDpiY(), 96);
}

// Counts mismatches instead of asserting each pixel, so a failure reports one number rather than
// thousands of lines.
TEST_F(BoardRendererTest, FullBoardEqualsTheLayersCombined) {
  w = FullBoard();
  renderer.PaintBoard(w);
  const QImage background = SceneWithText(store, renderer, font, w);
  const QImage& board = renderer.MainBoard();
  int differing = 0;
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) {
      const QRgb expected = (Rgb(background, x, y) & Rgb(renderer.SilhouetteLayer(), x, y) &
                             Rgb(renderer.MarkLayer(), x, y)) |
                            Rgb(renderer.ColourLayer(), x, y);
      if (Rgb(board, x, y) != expected) ++differing;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

// Things drawn apart from one another: which of them the hit tests can see.
TEST_F(BoardRendererTest, SilhouetteLayerHoldsOnlyWhatTheHitTestsMayTouch) {
  // inSilhouettes says which of the two mask layers should hold the sprite's mask; the other must
  // stay white over it.
  struct Item {
    const char* what;
    Sprite sprite;
    int index, x, y;
    bool inSilhouettes;
  };
  // The positions repeat the set-up below. The exact per-pixel assertions presume that no two
  // items overlap, which is why the submarines sit on row 150 and the wrecks on row 200.
  const Item items[] = {
      {"icon 1", Sprite::Mine, 0, 38, 5, true},
      {"icon 2", Sprite::Mine, 0, 45, 5, true},
      {"icon 3", Sprite::Mine, 0, 52, 5, true},
      {"ship", Sprite::Ship2, 0, 200, 104, true},
      {"creature", Sprite::Zindel, 1, 20, 300, true},
      {"submarine moving left", Sprite::Sub1, 0, 100, 150, true},
      {"submarine moving right", Sprite::Sub2, 0, 250, 150, true},
      {"wreck moving left", Sprite::Crash1, 0, 100, 200, false},
      {"wreck moving right", Sprite::Crash2, 0, 250, 200, false},
      {"charge", Sprite::Mine, 0, 50, 250, false},
      {"aircraft moving left", Sprite::Plane1, 0, 100, 20, false},
      {"aircraft moving right", Sprite::Plane2, 0, 200, 30, false},
      {"explosion", Sprite::Exp, 2, 300, 250, false},
  };
  // Three icons, at x 38, 45 and 52, as listed above.
  w.Ammo = 3;
  // Facing 2 is drawn with Ship2.
  SetShip(w, 200, 104, 2);
  SetCreature(w, 20, 300, 1);
  AddSub(w, 1, 100, 150, 1, 0);
  AddSub(w, 2, 250, 150, 2, 0);
  // SinkSteps 4 and 1 both make wrecks: any nonzero step counts.
  AddSub(w, 3, 100, 200, 1, 4);
  AddSub(w, 4, 250, 200, 2, 1);
  AddMine(w, 1, 50, 250);
  AddPlane(w, 1, 100, 20, 1);
  AddPlane(w, 2, 200, 30, 2);
  // Frame 7 gives image 2, the index listed for the explosion.
  AddExplosion(w, 1, 300, 250, 7);
  // A bomb at 300,60, clear of every sprite, checked on its own below.
  AddBomb(w, 1, 300, 60);
  renderer.PaintBoard(w);

  int silhouettePixels = 0;
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    const QImage& mask = store.Mask(item.sprite, item.index);
    const QImage& picture = store.Picture(item.sprite, item.index);
    int opaque = 0;
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x) {
        const QRgb m = Rgb(mask, x, y);
        opaque += m == kBlack;
        // Each item is checked in all three layers: its mask goes into exactly one mask layer, and
        // its picture shows unchanged in the colour layer.
        ASSERT_EQ(Rgb(renderer.SilhouetteLayer(), item.x + x, item.y + y),
                  item.inSilhouettes ? m : kWhiteRgb);
        ASSERT_EQ(Rgb(renderer.MarkLayer(), item.x + x, item.y + y),
                  item.inSilhouettes ? kWhiteRgb : m);
        ASSERT_EQ(Rgb(renderer.ColourLayer(), item.x + x, item.y + y), Rgb(picture, x, y));
      }
    // A sprite with no opaque pixel would make the checks above pass without testing anything.
    EXPECT_GT(opaque, 0);
    if (item.inSilhouettes) silhouettePixels += opaque;
  }
  // The bomb darkens the board but is no silhouette and has no colour.
  EXPECT_EQ(Rgb(renderer.MarkLayer(), 300, 60), kBlack);
  EXPECT_EQ(Rgb(renderer.SilhouetteLayer(), 300, 60), kWhiteRgb);
  EXPECT_EQ(Rgb(renderer.ColourLayer(), 300, 60), kBlack);
  // White everywhere else.
  EXPECT_EQ(BlackPixels(renderer.SilhouetteLayer(), renderer.SilhouetteLayer().rect()),
            silhouettePixels);
}

TEST_F(BoardRendererTest, HitTestsReadTheSilhouetteLayerAsRgbAndMinusOneOutside) {
  // Facing 1 draws the left-facing Ship flush against the left edge.
  SetShip(w, 0, 104, 1);
  renderer.PaintBoard(w);
  const QImage& mask = store.Mask(Sprite::Ship);
  for (int y = 0; y < kShipHeight; ++y)
    for (int x = 0; x < kShipWidth; ++x)
      EXPECT_EQ(renderer.GetPixel(x, 104 + y), static_cast<int32_t>(Rgb(mask, x, y)));
  // The far corner is still on the board (406 by 362 here), away from the ship, so it reads white.
  EXPECT_EQ(renderer.GetPixel(405, 361), kWhite);
  EXPECT_EQ(renderer.GetPixel(0, 0), kWhite);
  // Any coordinate past an edge by one, or as far as the int16 limits, reads kInvalidColour rather
  // than a pixel.
  for (const auto& [x, y] : {std::pair{-1, 110}, std::pair{406, 110}, std::pair{10, -1},
                             std::pair{10, 362}, std::pair{-32768, 32767}})
    EXPECT_EQ(renderer.GetPixel(x, y), kInvalidColour) << x << ", " << y;
}

// Parameterised by the Ammo value.
class AmmoIcons : public BoardRendererTest, public ::testing::WithParamInterface<int> {};

TEST_P(AmmoIcons, SitSevenPixelsApartFromX38) {
  w.Ammo = static_cast<int16_t>(GetParam());
  renderer.PaintBoard(w);
  const QImage& mask = store.Mask(Sprite::Mine);
  // perIcon is the black pixel count of one mine mask; each icon is expected to fit the 6×6 box at
  // its slot, e.g. with Ammo 7 the last box starts at x 80.
  const int perIcon = BlackPixels(mask, mask.rect());
  // Clamping at zero makes Ammo -1 expect no icons, the same as 0.
  for (int i = 0; i < std::max(w.Ammo, int16_t{0}); ++i)
    EXPECT_EQ(BlackPixels(renderer.SilhouetteLayer(), QRect(38 + 7 * i, 5, 6, 6)), perIcon)
        << "icon " << i;
  EXPECT_EQ(BlackPixels(renderer.SilhouetteLayer(), renderer.SilhouetteLayer().rect()),
            perIcon * std::max(w.Ammo, int16_t{0}));
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

// A negative count, none, one, and seven icons.
INSTANTIATE_TEST_SUITE_P(Ammo, AmmoIcons, ::testing::Values(-1, 0, 1, 7));

// drawn false means the ship leaves both layers blank; sprite is read only when drawn is true.
struct FacingCase {
  int facing;
  bool drawn;
  Sprite sprite;
};

class ShipFacing : public BoardRendererTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(ShipFacing, PicksThePictureOrNone) {
  const FacingCase& c = GetParam();
  SetShip(w, 120, 104, c.facing);
  renderer.PaintBoard(w);
  // An undrawn ship must leave the silhouettes white and the colours black.
  if (!c.drawn) {
    EXPECT_TRUE(SamePixels(renderer.SilhouetteLayer(), Board(Qt::white)));
    EXPECT_TRUE(SamePixels(renderer.ColourLayer(), Board(Qt::black)));
    return;
  }
  const QRect shipArea(120, 104, kShipWidth, kShipHeight);
  // Copies the ship's box so only that area is compared with the sprite.
  EXPECT_TRUE(SamePixels(renderer.SilhouetteLayer().copy(shipArea), store.Mask(c.sprite)));
  EXPECT_TRUE(SamePixels(renderer.ColourLayer().copy(shipArea), store.Picture(c.sprite)));
}

// Facings 0 and 3 fall outside the two ship directions and must draw nothing.
INSTANTIATE_TEST_SUITE_P(Facing, ShipFacing,
                         ::testing::Values(FacingCase{0, false, Sprite::Ship},
                                           FacingCase{1, true, Sprite::Ship},
                                           FacingCase{2, true, Sprite::Ship2},
                                           FacingCase{3, false, Sprite::Ship}));

// The frame before was full; what it drew must be gone along with the inactive slots.
TEST_F(BoardRendererTest, InactiveSlotsAreNeverDrawn) {
  World full = FullBoard();
  renderer.PaintBoard(full);
  // Ammo 0 and facing 0 remove the icons and the ship as well.
  full.Ammo = 0;
  full.Facing = 0;
  full.ZindelActive = false;
  for (auto& m : full.Mines) m.Active = false;
  for (auto& s : full.Subs) s.Active = false;
  for (auto& a : full.Planes) a.Active = false;
  for (auto& b : full.Bombs) b.Active = false;
  for (auto& e : full.Explosions) e.Active = false;
  // A second paint has to erase everything the full frame drew, not just draw nothing new.
  renderer.PaintBoard(full);
  EXPECT_TRUE(SamePixels(renderer.ColourLayer(), Board(Qt::black)));
  EXPECT_TRUE(SamePixels(renderer.SilhouetteLayer(), Board(Qt::white)));
  EXPECT_TRUE(SamePixels(renderer.MarkLayer(), Board(Qt::white)));
  // The status text is still written even when nothing else is.
  EXPECT_TRUE(SamePixels(renderer.MainBoard(), SceneWithText(store, renderer, font, full)));
}

class ExplosionStage : public BoardRendererTest,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

// The 67×60 area at the explosion's position is compared with the chosen explosion image.
TEST_P(ExplosionStage, ShowsImageFrameDividedByThree) {
  const auto [frame, image] = GetParam();
  AddExplosion(w, 4, 150, 200, frame);
  renderer.PaintBoard(w);
  const QRect area(150, 200, 67, 60);
  EXPECT_TRUE(SamePixels(renderer.MarkLayer().copy(area), store.Mask(Sprite::Exp, image)));
  EXPECT_TRUE(SamePixels(renderer.ColourLayer().copy(area), store.Picture(Sprite::Exp, image)));
  // Explosions never reach the silhouettes, so hit tests cannot touch them.
  EXPECT_EQ(BlackPixels(renderer.SilhouetteLayer(), renderer.SilhouetteLayer().rect()), 0);
}

// Pairs of frame and expected image, taken on both sides of each stage boundary and at frame 11.
INSTANTIATE_TEST_SUITE_P(Frames, ExplosionStage,
                         ::testing::Values(std::pair{0, 0}, std::pair{2, 0}, std::pair{3, 1},
                                           std::pair{5, 1}, std::pair{6, 2}, std::pair{9, 3},
                                           std::pair{11, 3}));

// In the colour layer a submarine replaces what lies under it; an explosion, drawn last,
// mixes with it.
TEST_F(BoardRendererTest, SubmarineCoversEarlierColoursAndExplosionsMixOverIt) {
  // A left-facing ship, an aircraft overlapping it and a live submarine over both, plus a wreck, a
  // charge and an explosion reaching over the submarine.
  SetShip(w, 100, 104, 1);
  AddPlane(w, 1, 112, 104, 1);
  AddSub(w, 1, 105, 106, 1, 0);
  AddSub(w, 2, 150, 110, 2, 3);
  AddMine(w, 1, 160, 115);
  AddExplosion(w, 1, 95, 80, 4);
  renderer.PaintBoard(w);

  const QImage& subMask = store.Mask(Sprite::Sub1);
  const QImage& subPicture = store.Picture(Sprite::Sub1);
  const QImage& shipPicture = store.Picture(Sprite::Ship);
  const QImage& planePicture = store.Picture(Sprite::Plane1);
  const QImage& expPicture = store.Picture(Sprite::Exp, 1);
  int covered = 0;
  for (int y = 0; y < subMask.height(); ++y)
    for (int x = 0; x < subMask.width(); ++x) {
      const int bx = 105 + x;
      const int by = 106 + y;
      // The explosion's colour at this board pixel, black where the pixel lies outside its
      // picture.
      const QRgb explosion = At(expPicture, bx - 95, by - 80);
      // What the ship and the aircraft ORed into the colour layer before the submarine was drawn.
      const QRgb under = At(shipPicture, bx - 100, by - 104) | At(planePicture, bx - 112, by - 104);
      QRgb expected = under | explosion;
      // Under the submarine's opaque pixels only its own picture is left, and the later explosion
      // still ORs over it.
      if (Rgb(subMask, x, y) == kBlack) {
        expected = Rgb(subPicture, x, y) | explosion;
        // Counts pixels where the submarine removed some bit of the colour beneath, e.g. under
        // 0x00FF00 with picture 0x0000FF. This shows the replacement really happened rather than
        // agreeing by chance.
        covered += (under & ~Rgb(subPicture, x, y)) != 0;
      }
      ASSERT_EQ(Rgb(renderer.ColourLayer(), bx, by), expected) << bx << ", " << by;
    }
  EXPECT_GT(covered, 0) << "the submarine must hide colours of the ship or the aircraft";
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

TEST_F(BoardRendererTest, BombsAreBlackDotsOnTheBoard) {
  w.SceneIndex = 4;
  // The last bomb at x 404 keeps its second pixel, at x 405, on the board.
  const QPoint bombs[] = {{150, 30}, {200, 60}, {300, 117}, {404, 90}};
  int slot = 1;
  for (const QPoint& b : bombs) AddBomb(w, slot++, b.x(), b.y());
  renderer.PaintBoard(w);
  for (const QPoint& b : bombs) {
    EXPECT_EQ(Rgb(renderer.MainBoard(), b.x(), b.y()), kBlack) << b.x();
    EXPECT_EQ(Rgb(renderer.MainBoard(), b.x() + 1, b.y() + 1), kBlack) << b.x();
    // The pixel beside the dot keeps the scene, so a bomb is a diagonal and not a filled square.
    EXPECT_EQ(Rgb(renderer.MainBoard(), b.x() + 1, b.y()), Rgb(store.Scene(4), b.x() + 1, b.y()));
    // Hit tests read the silhouettes, which bombs leave white.
    EXPECT_EQ(renderer.GetPixel(b.x(), b.y()), kWhite);
  }
  EXPECT_TRUE(SamePixels(renderer.ColourLayer(), Board(Qt::black)));
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

// Every kind of thing placed across one edge of the board, negative coordinates included.
struct EdgeCase {
  // One position for each kind of thing, all pushed across the same edge.
  const char* name;
  QPoint ship, creature, sub, wreck, plane, charge, bomb, explosion;
};

// Lets gtest print the case name instead of the struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardEdges : public BoardRendererTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BoardEdges, CutSpritesOffAlikeInEveryLayer) {
  const EdgeCase& c = GetParam();
  // Facing 2 gives Ship2; the slot numbers are arbitrary.
  SetShip(w, c.ship.x(), c.ship.y(), 2);
  SetCreature(w, c.creature.x(), c.creature.y(), 0);
  AddSub(w, 3, c.sub.x(), c.sub.y(), 1, 0);
  // SinkStep 2 makes the second submarine a wreck.
  AddSub(w, 4, c.wreck.x(), c.wreck.y(), 2, 2);
  AddPlane(w, 5, c.plane.x(), c.plane.y(), 1);
  AddMine(w, 6, c.charge.x(), c.charge.y());
  AddBomb(w, 7, c.bomb.x(), c.bomb.y());
  // Frame 8 shows explosion image 2.
  AddExplosion(w, 8, c.explosion.x(), c.explosion.y(), 8);
  renderer.PaintBoard(w);
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

// FarOutside reaches the int16 limits, placing sprites wholly off the board where every layer must
// stay untouched.
INSTANTIATE_TEST_SUITE_P(Clipping, BoardEdges,
                         ::testing::Values(EdgeCase{"Left",
                                                    {-20, 104},
                                                    {-10, 300},
                                                    {-30, 150},
                                                    {-20, 200},
                                                    {-15, 20},
                                                    {-3, 320},
                                                    {-1, 60},
                                                    {-40, 250}},
                                           EdgeCase{"Right",
                                                    {380, 104},
                                                    {400, 300},
                                                    {390, 150},
                                                    {395, 200},
                                                    {400, 20},
                                                    {403, 320},
                                                    {405, 60},
                                                    {380, 250}},
                                           EdgeCase{"Top",
                                                    {100, -5},
                                                    {20, -6},
                                                    {200, -4},
                                                    {300, -10},
                                                    {150, -8},
                                                    {60, -3},
                                                    {250, -1},
                                                    {330, -30}},
                                           EdgeCase{"Bottom",
                                                    {100, 355},
                                                    {20, 357},
                                                    {200, 358},
                                                    {300, 350},
                                                    {150, 355},
                                                    {60, 359},
                                                    {250, 361},
                                                    {330, 330}},
                                           EdgeCase{"Corners",
                                                    {-30, -7},
                                                    {395, -5},
                                                    {-20, 355},
                                                    {390, 350},
                                                    {-10, -10},
                                                    {403, 359},
                                                    {-1, -1},
                                                    {370, 330}},
                                           EdgeCase{"FarOutside",
                                                    {-32768, -32768},
                                                    {500, 20},
                                                    {-200, 150},
                                                    {32000, 200},
                                                    {100, 32767},
                                                    {-7, 100},
                                                    {-2, 60},
                                                    {-67, -60}}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                           // The case name becomes the test name, so each must be unique and
                           // usable in a gtest name.
                           return std::string(info.param.name);
                         });

TEST_F(BoardRendererTest, SceneChangeShowsFromTheNextFrame) {
  w.SceneIndex = 1;
  renderer.PaintBoard(w);
  // Rows 200 to 361, which lie below the status text, so only the scene is compared.
  const QRect sea(0, 200, kBoardWidth, 162);
  EXPECT_TRUE(SamePixels(renderer.MainBoard().copy(sea), store.Scene(1).copy(sea)));

  w.SceneIndex = 3;
  // Changing the World alone changes nothing: the board is rebuilt only by PaintBoard.
  EXPECT_TRUE(SamePixels(renderer.MainBoard().copy(sea), store.Scene(1).copy(sea)))
      << "the board changes only when a frame is drawn";
  renderer.PaintBoard(w);
  EXPECT_TRUE(SamePixels(renderer.MainBoard().copy(sea), store.Scene(3).copy(sea)));
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

TEST_F(BoardRendererTest, StatusTextIsWrittenInBlackOnTheFirstThreeLines) {
  w.Score = 0;
  w.Strength = 20;
  w.SceneIndex = 0;
  renderer.PaintBoard(w);
  const QImage& board = renderer.MainBoard();
  const QImage& scene = store.Scene(0);
  // The ammunition icons at rows 5 to 10 lie on the first line.
  EXPECT_GT(renderer.StatusLineStep(), 10);
  for (int line = 0; line < 3; ++line) {
    int dark = 0;
    // Each line runs from its top to the next line's top. A pixel counts as ink when it differs
    // from the scene and its gray level is below 96, and a line needs more than 20 such pixels in
    // its first 120 columns.
    for (int y = renderer.StatusLineTop(line); y < renderer.StatusLineTop(line + 1); ++y)
      for (int x = 0; x < 120; ++x)
        if (board.pixel(x, y) != scene.pixel(x, y) && qGray(board.pixel(x, y)) < 96) ++dark;
    EXPECT_GT(dark, 20) << "line " << line;
  }
  int below = 0;
  // From four rows below the fourth line's top down to row 100 the board must equal the scene, so
  // all the text stays within the first three lines.
  for (int y = renderer.StatusLineTop(3) + 4; y < 100; ++y)
    for (int x = 0; x < kBoardWidth; ++x) below += board.pixel(x, y) != scene.pixel(x, y);
  EXPECT_EQ(below, 0);
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

TEST_F(BoardRendererTest, StatusTextFollowsScoreStrengthAndFont) {
  w.Score = 0;
  w.Strength = 20;
  renderer.PaintBoard(w);
  const QImage before = renderer.MainBoard().copy();
  // The second line holds the score and the third the strength, each taken 200 columns wide.
  const QRect secondLine(0, renderer.StatusLineTop(1), 200, renderer.StatusLineStep());
  const QRect thirdLine(0, renderer.StatusLineTop(2), 200, renderer.StatusLineStep());

  // A negative score is still written and changes only the score line.
  w.Score = -98765;
  renderer.PaintBoard(w);
  EXPECT_FALSE(SamePixels(renderer.MainBoard().copy(secondLine), before.copy(secondLine)));
  EXPECT_TRUE(SamePixels(renderer.MainBoard().copy(thirdLine), before.copy(thirdLine)));
  EXPECT_TRUE(MatchesPlatformDrawing(w));

  w.Strength = 7;
  renderer.PaintBoard(w);
  EXPECT_FALSE(SamePixels(renderer.MainBoard().copy(thirdLine), before.copy(thirdLine)));
  EXPECT_TRUE(MatchesPlatformDrawing(w));
}

// With a Chinese font on the machine each label character is its own glyph; without one
// they would all be the same empty box, or nothing at all.
TEST_F(BoardRendererTest, ChineseLabelsAreDrawnAsDistinctGlyphs) {
  renderer.PaintBoard(w);
  const QImage& board = renderer.MainBoard();
  const QImage& scene = store.Scene(w.SceneIndex);
  // Measured against the board so the metrics use the same resolution as the renderer's text.
  const QFontMetrics fm(font, &board);
  const QString labels[] = {QString::fromUtf8(texts::kAmmoLabel),
                            QString::fromUtf8(texts::kScoreLabel),
                            QString::fromUtf8(texts::kStrengthLabel)};
  std::set<std::vector<std::pair<int, int>>> shapes;
  for (int line = 0; line < 3; ++line) {
    // Takes the second and third characters of each label. A character's columns run from the
    // advance of the text before it to the advance including it, e.g. c = 1 spans from the width
    // of the first character to the width of the first two.
    for (int c = 1; c <= 2; ++c) {
      const int left = fm.horizontalAdvance(labels[line].left(c));
      const int right = fm.horizontalAdvance(labels[line].left(c + 1));
      std::vector<std::pair<int, int>> marked;
      for (int y = renderer.StatusLineTop(line); y < renderer.StatusLineTop(line + 1); ++y)
        for (int x = left; x < right; ++x)
          if (board.pixel(x, y) != scene.pixel(x, y))
            marked.emplace_back(x - left, y - renderer.StatusLineTop(line));
      EXPECT_GT(marked.size(), 10u) << labels[line].toStdString() << " character " << c;
      shapes.insert(std::move(marked));
    }
  }
  // Three lines with two characters each; the set merges identical shapes, so repeated boxes would
  // leave fewer than six.
  EXPECT_EQ(shapes.size(), 6u);
}

// A frame drawn over the one before, clearing and combining only where either drew, is
// the frame drawn afresh. Every pixel that differs from the frame before lies in one of
// the changed rectangles, which do not overlap and stay near what moved; a frame like the
// one before changes nothing.
TEST_F(BoardRendererTest, NotesWhatChangedSinceTheFrameBefore) {
  w = FullBoard();
  renderer.PaintBoard(w);
  // The steps change w cumulatively, each starting from the World the step before left behind.
  const auto steps = std::vector<std::function<void(World&)>>{
      [](World&) {},  // nothing moved
      [](World& v) { v.ShipX = static_cast<int16_t>(v.ShipX + 1); },
      [](World& v) {
        for (auto& s : v.Subs)
          s.X = static_cast<int16_t>(s.X + (s.Dir == direction::kLeft ? -2 : 2));
      },
      [](World& v) {
        for (auto& b : v.Bombs) b.Y = static_cast<int16_t>(b.Y + 3);
      },
      [](World& v) { v.Score += 50; },                              // the status text
      [](World& v) { v.Ammo = static_cast<int16_t>(v.Ammo - 1); },  // an icon goes
      [](World& v) { v.Planes[3].Active = false; },
      [](World& v) {
        v.ZindelActive = false;
        v.Facing = 0;
        for (auto& e : v.Explosions) e.Active = false;
      },
      [](World& v) { v.SceneIndex = static_cast<int16_t>((v.SceneIndex + 1) % 7); },
      [](World&) {},
  };
  // Each step paints over the previous frame, checks it against a fresh QPainter build, and then
  // checks that Changed() accounts for every pixel that differs from the frame before.
  for (size_t step = 0; step < steps.size(); ++step) {
    const QImage before = renderer.MainBoard().copy();
    steps[step](w);
    renderer.PaintBoard(w);
    ASSERT_TRUE(MatchesPlatformDrawing(w)) << "step " << step;
    const QImage& after = renderer.MainBoard();
    const std::vector<QRect>& changed = renderer.Changed();
    // moved grows into the bounding rectangle of every changed pixel; QRect's |= takes the union
    // of the two rectangles.
    QRect moved;
    for (int y = 0; y < kBoardHeight; ++y)
      for (int x = 0; x < kBoardWidth; ++x) {
        if (before.pixel(x, y) == after.pixel(x, y)) continue;
        moved |= QRect(x, y, 1, 1);
        ASSERT_TRUE(std::any_of(changed.begin(), changed.end(),
                                [&](const QRect& r) { return r.contains(x, y); }))
            << "step " << step << ": " << x << "," << y << " changed unnoted";
      }
    int area = 0;
    // Each rectangle must lie on the board and overlap none of the others; their areas are summed
    // for the bound below.
    for (size_t i = 0; i < changed.size(); ++i) {
      EXPECT_TRUE(QRect(0, 0, kBoardWidth, kBoardHeight).contains(changed[i]));
      area += changed[i].width() * changed[i].height();
      for (size_t j = i + 1; j < changed.size(); ++j)
        EXPECT_FALSE(changed[i].intersects(changed[j])) << "step " << step;
    }
    if (moved.isEmpty()) {
      EXPECT_TRUE(changed.empty()) << "step " << step;
    } else {
      // pieces of rows 32 pixels wide: never more than a band of them around what moved
      EXPECT_LE(area, (moved.width() + 64) * (moved.height() + 16)) << "step " << step;
    }
  }
}

TEST_F(BoardRendererTest, FramesAllocateNothingOnceTheTextIsWritten) {
#ifndef TORVANE_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are not counted under a sanitizer";
#else
  w = FullBoard();
  renderer.PaintBoard(w);
  long allocations = 0;
  // Twenty frames move the submarines and bombs and step the creature and explosion images, but
  // keep the score and strength, so the status text never needs rewriting.
  for (int frame = 0; frame < 20; ++frame) {
    for (auto& s : w.Subs) s.X = static_cast<int16_t>(s.X + (s.Dir == direction::kLeft ? -1 : 1));
    for (auto& b : w.Bombs) b.Y = static_cast<int16_t>(b.Y + 2);
    w.ZindelFrame = static_cast<int16_t>(frame % 3);
    for (auto& e : w.Explosions) e.Frame = static_cast<int16_t>((e.Frame + 1) % 12);
    // Counting is switched on only around PaintBoard, so the test's own allocations are not
    // counted.
    tAllocations = 0;
    tCounting = true;
    renderer.PaintBoard(w);
    tCounting = false;
    allocations += tAllocations;
  }
  EXPECT_EQ(allocations, 0);
  // The counter itself works: a new score redraws the text, which allocates.
  w.Score += 10;
  tAllocations = 0;
  tCounting = true;
  renderer.PaintBoard(w);
  tCounting = false;
  // Proves the counter sees allocations at all, so the zero above is not just a counter that never
  // ran.
  EXPECT_GT(tAllocations, 0);
#endif
}

}  // namespace
}  // namespace torvane
