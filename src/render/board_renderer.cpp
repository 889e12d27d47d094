// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/board_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "game/texts.h"

namespace torvane {
namespace {

constexpr uint32_t kBlackPixel = 0xFF000000u;
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

// The board is measured in pixels; its text is set at 96 dpi whatever the screen or the
// scene pictures say, so the window font keeps its size against the sprites.
constexpr int kBoardDotsPerMeter = 3780;

// Changes are noted in pieces of rows this wide, and rows are gathered in bands this high
// before pieces become rectangles: a few rectangles a frame, each a little larger than
// what moved.
constexpr int kPieceWidth = 32;
constexpr int kPieces = (kBoardWidth + kPieceWidth - 1) / kPieceWidth;
constexpr int kBandHeight = 8;
constexpr int kBands = (kBoardHeight + kBandHeight - 1) / kBandHeight;
static_assert(kPieces <= 32, "a row's pieces are bits of one word");

// The pieces of a row from column x0 to column x1, both included.
uint32_t PiecesOf(int x0, int x1) {
  const int first = x0 / kPieceWidth;
  const int last = x1 / kPieceWidth;
  return (last >= 31 ? ~0u : (2u << last) - 1) & ~((1u << first) - 1);
}

// A board-sized layer opened for writing once per frame; what is drawn on it is noted in
// `touched`, the pieces of each row drawn on this frame.
class Layer {
 public:
  Layer(QImage& image, std::array<uint32_t, kBoardHeight>& touched)
      : bits_(reinterpret_cast<uint32_t*>(image.bits())),
        stride_(image.bytesPerLine() / 4),
        touched_(touched) {}
  uint32_t* Row(int y) const { return bits_ + y * stride_; }
  void Touch(int x0, int x1, int y0, int y1) const {
    const uint32_t pieces = PiecesOf(x0, x1);
    for (int y = y0; y <= y1; ++y) touched_[static_cast<size_t>(y)] |= pieces;
  }

 private:
  uint32_t* bits_;
  qsizetype stride_;
  std::array<uint32_t, kBoardHeight>& touched_;
};

// Four pixels in one register: the board's combinations are plain bitwise operations, which
// the compiler does four at a time on these and one at a time on single pixels.
using Pixels4 = uint32_t __attribute__((vector_size(16)));

Pixels4 Load4(const uint32_t* from) {
  Pixels4 pixels;
  std::memcpy(&pixels, from, sizeof pixels);
  return pixels;
}

void Store4(uint32_t* to, Pixels4 pixels) {
  std::memcpy(to, &pixels, sizeof pixels);
}

// Combines a whole picture into a layer at (x, y) with `op`, four pixels at a time, over the
// part that lies on the board; the rest of the picture is cut off at the board's edges.
template <typename Op>
void Combine(const Layer& layer, const QImage& source, int x, int y, Op op) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + source.width(), kBoardWidth);
  const int y1 = std::min(y + source.height(), kBoardHeight);
  if (x0 >= x1 || y0 >= y1) return;
  layer.Touch(x0, x1 - 1, y0, y1 - 1);
  const int width = x1 - x0;
  for (int row = y0; row < y1; ++row) {
    const auto* src = reinterpret_cast<const uint32_t*>(source.constScanLine(row - y)) + (x0 - x);
    uint32_t* dst = layer.Row(row) + x0;
    int i = 0;
    for (; i + 4 <= width; i += 4) Store4(dst + i, op(Load4(dst + i), Load4(src + i)));
    for (; i < width; ++i) dst[i] = op(dst[i], src[i]);
  }
}

void AndInto(const Layer& layer, const QImage& mask, int x, int y) {
  Combine(layer, mask, x, y, [](auto d, auto s) { return d & s; });
}

void OrInto(const Layer& layer, const QImage& picture, int x, int y) {
  Combine(layer, picture, x, y, [](auto d, auto s) { return d | s; });
}

void Fill(QImage& layer, uint32_t pixel) {
  auto* bits = reinterpret_cast<uint32_t*>(layer.bits());
  std::fill_n(bits, layer.sizeInBytes() / 4, pixel);
}

void MarkBlack(const Layer& layer, int x, int y) {
  if (x < 0 || y < 0 || x >= kBoardWidth || y >= kBoardHeight) return;
  layer.Touch(x, x, y, y);
  layer.Row(y)[x] = kBlackPixel;
}

// A piece of a row, `width` pixels, all set to `pixel`.
void FillPiece(uint32_t* row, int width, uint32_t pixel) {
  const Pixels4 pixels = {pixel, pixel, pixel, pixel};
  int x = 0;
  for (; x + 4 <= width; x += 4) Store4(row + x, pixels);
  for (; x < width; ++x) row[x] = pixel;
}

// One piece of a row of the finished board, (background AND silhouettes AND marks) OR
// colours; true when it differs from what the board held.
template <int kWidth>
bool FinishPiece(uint32_t* board, const uint32_t* background, const uint32_t* colours,
                 const uint32_t* silhouettes, const uint32_t* marks) {
  Pixels4 differ4{};
  int x = 0;
  for (; x + 4 <= kWidth; x += 4) {
    const Pixels4 pixels =
        (Load4(background + x) & Load4(silhouettes + x) & Load4(marks + x)) | Load4(colours + x);
    differ4 |= pixels ^ Load4(board + x);
    Store4(board + x, pixels);
  }
  uint32_t differ = differ4[0] | differ4[1] | differ4[2] | differ4[3];
  for (; x < kWidth; ++x) {
    const uint32_t pixel = (background[x] & silhouettes[x] & marks[x]) | colours[x];
    differ |= pixel ^ board[x];
    board[x] = pixel;
  }
  return differ != 0;
}

// The scene as the board's background; a scene of another size leaves black around it.
void CopyScene(const QImage& scene, QImage& target) {
  QPainter p(&target);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(target.rect(), Qt::black);
  p.drawImage(0, 0, scene);
}

}  // namespace

BoardRenderer::BoardRenderer(const SpriteStore& store, const QFont& font, texts::BoardTexts texts)
    : store_(store),
      font_(font),
      texts_(std::move(texts)),
      main_(kBoardWidth, kBoardHeight, QImage::Format_RGB32),
      colours_(kBoardWidth, kBoardHeight, QImage::Format_RGB32),
      silhouettes_(kBoardWidth, kBoardHeight, QImage::Format_RGB32),
      marks_(kBoardWidth, kBoardHeight, QImage::Format_RGB32),
      background_(kBoardWidth, kBoardHeight, QImage::Format_RGB32) {
  changed_.reserve(static_cast<size_t>(kBands * ((kPieces + 1) / 2)));
  for (QImage* board : {&main_, &background_}) {
    board->setDotsPerMeterX(kBoardDotsPerMeter);
    board->setDotsPerMeterY(kBoardDotsPerMeter);
  }
  Fill(colours_, kBlackPixel);
  Fill(silhouettes_, kWhitePixel);
  Fill(marks_, kWhitePixel);
  CopyScene(store.Scene(0), main_);
}

int32_t BoardRenderer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kBoardWidth || y >= kBoardHeight) return kInvalidColour;
  const auto* row = reinterpret_cast<const uint32_t*>(silhouettes_.constScanLine(y));
  return static_cast<int32_t>(row[x] & 0xFFFFFFu);
}

int BoardRenderer::StatusLineStep() const {
  const QFontMetrics fm(font_, &background_);
  return std::max(fm.height(), fm.lineSpacing());
}

int BoardRenderer::StatusLineTop(int line) const {
  return line * StatusLineStep();
}

BoardRenderer::MaskedSprite BoardRenderer::Find(Sprite s, int index) const {
  if (index < 0 || index >= store_.Frames(s)) return {};
  return {&store_.Picture(s, index), &store_.Mask(s, index)};
}

// Text drawn through QPainter builds strings and layouts, so it is written once onto a
// copy of the scene and redrawn only when what it shows changes.
void BoardRenderer::RebuildBackground(const QImage& scene, const World& w) {
  CopyScene(scene, background_);
  QPainter p(&background_);
  p.setFont(font_);
  p.setPen(Qt::black);
  p.setBackgroundMode(Qt::TransparentMode);
  const int ascent = p.fontMetrics().ascent();
  const QString lines[] = {
      texts_.ammo,
      texts_.score + QString::number(w.Score),
      texts_.strength + QString::number(w.Strength),
  };
  for (int line = 0; line < static_cast<int>(std::size(lines)); ++line)
    p.drawText(0, StatusLineTop(line) + ascent, lines[line]);
  backgroundValid_ = true;
  backgroundScene_ = scene.cacheKey();
  backgroundScore_ = w.Score;
  backgroundStrength_ = w.Strength;
}

void BoardRenderer::PaintBoard(const World& w) {
  const QImage& scene = store_.Scene(w.SceneIndex);
  const bool newBackground = !backgroundValid_ || scene.cacheKey() != backgroundScene_ ||
                             w.Score != backgroundScore_ || w.Strength != backgroundStrength_;
  if (newBackground) RebuildBackground(scene, w);

  // Only what the frame before drew needs clearing: the rest of the layers is clear.
  ClearTouched();
  std::swap(touched_, touchedBefore_);
  touched_.fill(0);

  const Layer colours(colours_, touched_);
  const Layer silhouettes(silhouettes_, touched_);
  const Layer marks(marks_, touched_);
  const auto draw = [&](MaskedSprite sprite, const Layer& maskLayer, int x, int y) {
    if (sprite.picture == nullptr) return;
    AndInto(maskLayer, *sprite.mask, x, y);
    OrInto(colours, *sprite.picture, x, y);
  };

  const MaskedSprite mine = Find(Sprite::Mine, 0);
  for (int i = 0; i < w.Ammo && kAmmoIconX + kAmmoIconStep * i < kBoardWidth; ++i)
    draw(mine, silhouettes, kAmmoIconX + kAmmoIconStep * i, kAmmoIconY);

  if (w.Facing == direction::kLeft) draw(Find(Sprite::Ship, 0), silhouettes, w.ShipX, w.ShipY);
  if (w.Facing == direction::kRight) draw(Find(Sprite::Ship2, 0), silhouettes, w.ShipX, w.ShipY);

  if (w.ZindelActive) draw(Find(Sprite::Zindel, w.ZindelFrame), silhouettes, w.ZindelX, w.ZindelY);

  for (const BombRec& b : w.Bombs) {
    if (!b.Active) continue;
    MarkBlack(marks, b.X, b.Y);
    MarkBlack(marks, b.X + 1, b.Y + 1);
  }

  for (const MineRec& m : w.Mines)
    if (m.Active) draw(mine, marks, m.X, m.Y);

  for (const PlaneRec& a : w.Planes)
    if (a.Active)
      draw(Find(a.Dir == direction::kLeft ? Sprite::Plane1 : Sprite::Plane2, 0), marks, a.X, a.Y);

  // A submarine or wreck also blanks the colours drawn before it under its own shape.
  for (const SubRec& s : w.Subs) {
    if (!s.Active) continue;
    const bool sinking = s.SinkStep != 0;
    const Sprite kind = sinking ? (s.Dir == direction::kLeft ? Sprite::Crash1 : Sprite::Crash2)
                                : (s.Dir == direction::kLeft ? Sprite::Sub1 : Sprite::Sub2);
    const MaskedSprite sprite = Find(kind, 0);
    if (sprite.picture == nullptr) continue;
    AndInto(sinking ? marks : silhouettes, *sprite.mask, s.X, s.Y);
    AndInto(colours, *sprite.mask, s.X, s.Y);
    OrInto(colours, *sprite.picture, s.X, s.Y);
  }

  for (const ExplosionRec& e : w.Explosions)
    if (e.Active && e.Frame >= 0)
      draw(Find(Sprite::Exp, e.Frame / kFramesPerExplosionStage), marks, e.X, e.Y);

  std::array<uint32_t, kBoardHeight> changedPieces;
  Finish(newBackground, changedPieces);
  NoteChanges(changedPieces);
}

void BoardRenderer::PaintWholeBoard(const World& w) {
  backgroundValid_ = false;
  PaintBoard(w);
}

// Back to black colours and white masks where the last frame drew.
void BoardRenderer::ClearTouched() {
  const Layer layers[] = {{colours_, touched_}, {silhouettes_, touched_}, {marks_, touched_}};
  constexpr uint32_t kClear[] = {kBlackPixel, kWhitePixel, kWhitePixel};
  for (int y = 0; y < kBoardHeight; ++y) {
    const uint32_t pieces = touched_[static_cast<size_t>(y)];
    if (pieces == 0) continue;
    for (int piece = 0; piece < kPieces; ++piece) {
      if ((pieces & (1u << piece)) == 0) continue;
      const int x = piece * kPieceWidth;
      const int width = std::min(kPieceWidth, kBoardWidth - x);
      for (size_t i = 0; i < std::size(layers); ++i)
        FillPiece(layers[i].Row(y) + x, width, kClear[i]);
    }
  }
}

// The three board combinations, AND silhouettes, AND marks, OR colours, in one pass, which
// also notes the pieces of each row that changed. Where neither this frame nor the one before drew,
// the layers are clear and the board shows the background it showed before: only a new
// background is combined over the whole board.
void BoardRenderer::Finish(bool wholeBoard, std::array<uint32_t, kBoardHeight>& changedPieces) {
  constexpr int kWholePieces = kBoardWidth / kPieceWidth;
  constexpr int kLastWidth = kBoardWidth - kWholePieces * kPieceWidth;
  // The five pictures share one size and format, so one stride reaches a row in each;
  // their pixels are fetched once per frame rather than once per row and picture.
  const auto* background = reinterpret_cast<const uint32_t*>(background_.constBits());
  const auto* colours = reinterpret_cast<const uint32_t*>(colours_.constBits());
  const auto* silhouettes = reinterpret_cast<const uint32_t*>(silhouettes_.constBits());
  const auto* marks = reinterpret_cast<const uint32_t*>(marks_.constBits());
  auto* board = reinterpret_cast<uint32_t*>(main_.bits());
  const qsizetype stride = main_.bytesPerLine() / 4;
  for (int y = 0; y < kBoardHeight; ++y) {
    const auto at = static_cast<size_t>(y);
    const uint32_t drawn = wholeBoard ? ~0u : touched_[at] | touchedBefore_[at];
    changedPieces[at] = 0;
    if (drawn == 0) continue;
    uint32_t pieces = 0;
    const qsizetype offset = y * stride;
    for (int piece = 0; piece < kWholePieces; ++piece) {
      const qsizetype x = offset + piece * kPieceWidth;
      if ((drawn & (1u << piece)) != 0 &&
          FinishPiece<kPieceWidth>(board + x, background + x, colours + x, silhouettes + x,
                                   marks + x))
        pieces |= 1u << piece;
    }
    if constexpr (kLastWidth > 0) {
      const qsizetype x = offset + kWholePieces * kPieceWidth;
      if ((drawn & (1u << kWholePieces)) != 0 &&
          FinishPiece<kLastWidth>(board + x, background + x, colours + x, silhouettes + x,
                                  marks + x))
        pieces |= 1u << kWholePieces;
    }
    changedPieces[at] = pieces;
  }
}

// Each band's runs of changed pieces become rectangles as high as the band's changed
// rows; a rectangle that continues one of the band above with the same columns extends it.
void BoardRenderer::NoteChanges(const std::array<uint32_t, kBoardHeight>& changedPieces) {
  changed_.clear();
  for (int band = 0; band < kBands; ++band) {
    const int first = band * kBandHeight;
    const int last = std::min(first + kBandHeight, kBoardHeight) - 1;
    uint32_t pieces = 0;
    int top = -1;
    int bottom = -1;
    for (int y = first; y <= last; ++y) {
      const uint32_t row = changedPieces[static_cast<size_t>(y)];
      if (row == 0) continue;
      pieces |= row;
      if (top < 0) top = y;
      bottom = y;
    }
    for (int piece = 0; piece < kPieces;) {
      if ((pieces & (1u << piece)) == 0) {
        ++piece;
        continue;
      }
      int end = piece;
      while (end < kPieces && (pieces & (1u << end)) != 0) ++end;
      const int left = piece * kPieceWidth;
      const QRect rect(left, top, std::min(end * kPieceWidth, kBoardWidth) - left,
                       bottom - top + 1);
      const auto continued = std::find_if(changed_.begin(), changed_.end(), [&](const QRect& r) {
        return r.left() == rect.left() && r.width() == rect.width() && r.bottom() + 1 == rect.top();
      });
      if (continued != changed_.end()) {
        continued->setBottom(rect.bottom());
      } else {
        changed_.push_back(rect);
      }
      piece = end;
    }
  }
}
}  // namespace torvane
