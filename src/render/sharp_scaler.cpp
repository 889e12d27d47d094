// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/sharp_scaler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "render/scaler_rows.h"

namespace torvane {
namespace {

// Qt's raster engine finds where a run of device pixels starts in the picture in floating
// point, then steps in 16.16 fixed point. A run along a row is at most this long; each row
// is a run of its own.
constexpr int kColumnRun = 2048;
// Each row restarts from floating point, so no fixed-point step error carries from one row to the
// next.
constexpr int kRowRun = 1;

const uint32_t* Row(const QImage& image, int y) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

}  // namespace

// Positions are found in the enlarged picture of source * whole pixels and divided by whole to
// name picture pixels; reach then inverts the taps.
void SharpScaler::MakeTaps(int source, int whole, bool exact, int start, int length, int run,
                           std::vector<Tap>& taps, std::vector<Span>& reach) {
  taps.resize(static_cast<size_t>(length));
  if (exact) {
    for (int i = 0; i < length; ++i) taps[static_cast<size_t>(i)] = Tap{i / whole, i / whole, 0};
  } else {
    // The painter's transform from the enlarged picture to the target, moved by 1/65536 of
    // a pixel as Qt moves it before inverting, so that exact positions round the same way.
    const int enlarged = source * whole;
    const double scale = static_cast<double>(length) / enlarged;
    const double shift = (1.0 / 65536) * scale + start;
    const double inverse = 1.0 / scale;
    const double offset = -shift * inverse;
    const int step = static_cast<int>(inverse * 65536);
    int fixed = 0;
    for (int i = 0; i < length; ++i) {
      // Example with source 2, whole 2, start 0 and length 3: the step is 87381. i = 0 gives 43689
      // - 0x8000 = 10921, so near is 0. i = 1 gives 98302, near 1, weight 127. i = 2 gives 185683,
      // near 2. Divided by whole, the taps are: copy 0, mix 0 and 1 at 127/256, copy 1.
      if (i % run == 0) {
        const double centre = start + i + 0.5;
        // Taking off half a pixel makes near the enlarged pixel whose centre is at or left of the
        // position.
        fixed = static_cast<int>((inverse * centre + offset) * 65536) - 0x8000;
      } else {
        fixed += step;
      }
      int near = fixed >> 16;
      int far = near + 1;
      // Before the first centre, or at or past the last, both taps clamp to the edge pixel.
      if (near < 0) {
        near = far = 0;
      } else if (near >= enlarged - 1) {
        near = far = enlarged - 1;
      }
      Tap tap{near / whole, far / whole, static_cast<uint32_t>((fixed & 0xffff) >> 8)};
      // A tap whose two pixels fall in one picture pixel, or whose fraction is below 1/256,
      // becomes a plain copy with second equal to first, so equal taps compare equal when Scale
      // reuses rows.
      if (tap.first == tap.second || tap.weight == 0) tap = Tap{tap.first, tap.first, 0};
      taps[static_cast<size_t>(i)] = tap;
    }
  }
  // INT_MAX and -1 mark a picture pixel that no device pixel reads, as happens when reducing.
  reach.assign(static_cast<size_t>(source), Span{INT_MAX, -1});
  for (int i = 0; i < length; ++i) {
    const Tap& tap = taps[static_cast<size_t>(i)];
    for (const int s : {tap.first, tap.second}) {
      Span& span = reach[static_cast<size_t>(s)];
      span.first = std::min(span.first, i);
      span.last = std::max(span.last, i);
    }
  }
}

void SharpScaler::Prepare(const QSize& source, const QRect& target) {
  if (source == source_ && target == target_) return;
  source_ = source;
  target_ = target;
  columns_.clear();
  rows_.clear();
  // With an empty size the tables stay empty, so Reach returns an empty rectangle and Scale draws
  // nothing.
  if (source.isEmpty() || target.isEmpty()) return;
  // Example: 160 x 120 into 500 x 300 gives max(4, 3) = 4, so the picture is taken as 640 x 480
  // and reduced to the target.
  const int whole =
      std::max(1, std::max((target.width() + source.width() - 1) / source.width(),
                           (target.height() + source.height() - 1) / source.height()));
  const bool exact = target.size() == source * whole;
  MakeTaps(source.width(), whole, exact, target.left(), target.width(), kColumnRun, columns_,
           columnReach_);
  MakeTaps(source.height(), whole, exact, target.top(), target.height(), kRowRun, rows_, rowReach_);
  const auto sourceWidth = static_cast<size_t>(source.width());
  mixWeights_.assign(sourceWidth, 0);
  mixing_ = false;
  for (const Tap& column : columns_) {
    if (column.weight == 0) continue;
    // A mixing tap's second is first + 1, because near and near + 1 divided by whole differ by at
    // most one.
    mixWeights_[static_cast<size_t>(column.first)] = column.weight;
    mixing_ = true;
  }
  MakeBlocks();
  blended_.resize(sourceWidth + 8);
  mixes_.resize(sourceWidth + 8);
}

// Blocks of eight device pixels from the target's left edge, as long as each reads from
// eight picture pixels that lie inside the row.
void SharpScaler::MakeBlocks() {
  blocks_.clear();
  if (!scaler_rows::CanPickBlocks()) return;
  const int count = static_cast<int>(columns_.size()) / 8;
  blocks_.reserve(static_cast<size_t>(count));
  for (int b = 0; b < count; ++b) {
    scaler_rows::PickBlock block{};
    block.base = columns_[static_cast<size_t>(8 * b)].first;
    // Taps never move left, so every later block would also read past the end of the row.
    if (block.base + 8 > source_.width()) break;
    for (int k = 0; k < 8; ++k) {
      const Tap& column = columns_[static_cast<size_t>(8 * b + k)];
      block.offsets[k] = column.first - block.base;
      block.mixed[k] = column.weight != 0 ? -1 : 0;
      // A block spanning more than eight picture pixels ends the table and is not saved, so
      // blocks_ is a prefix of the row.
      if (block.offsets[k] > 7) return;  // a reduction: picked pixel by pixel
    }
    blocks_.push_back(block);
  }
}

QRect SharpScaler::Reach(const QRect& area) const {
  const QRect part = area & QRect(QPoint(0, 0), source_);
  if (part.isEmpty() || columns_.empty()) return {};
  const auto span = [](const std::vector<Span>& reach, int from, int to) {
    Span all{INT_MAX, -1};
    for (int s = from; s <= to; ++s) {
      all.first = std::min(all.first, reach[static_cast<size_t>(s)].first);
      all.last = std::max(all.last, reach[static_cast<size_t>(s)].last);
    }
    return all;
  };
  const Span x = span(columnReach_, part.left(), part.right());
  const Span y = span(rowReach_, part.top(), part.bottom());
  // Picture pixels that no device pixel reads give an empty rectangle.
  if (x.last < 0 || y.last < 0) return {};
  return QRect(QPoint(x.first, y.first), QPoint(x.last, y.last)).translated(target_.topLeft());
}

void SharpScaler::ScaleRow(const uint32_t* line, int from, int to, int x, int width,
                           uint32_t* out) {
  uint32_t* mixes = mixes_.data();
  // Mixing the pairs that start in [from, to - 1) reads nothing past line[to - 1].
  if (mixing_) scaler_rows::MixNeighbours(line, mixWeights_.data(), from, to - 1, mixes);
  const auto pick = [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      const Tap& column = columns_[static_cast<size_t>(i)];
      out[i - x] = (column.weight != 0 ? mixes : line)[column.first];
    }
  };
  const int end = x + width;
  // Example with x 5 and width 30: pixels 5 to 7 are picked alone, blocks 1 to 3 cover 8 to 31,
  // and 32 to 34 are picked alone; out + 3 is device pixel 8.
  const int firstBlock = (x + 7) / 8;
  const int endBlock = std::min(end / 8, static_cast<int>(blocks_.size()));
  if (firstBlock < endBlock) {
    pick(x, 8 * firstBlock);
    scaler_rows::PickBlocks(line, mixes, blocks_.data() + firstBlock, endBlock - firstBlock,
                            out + 8 * firstBlock - x);
    pick(8 * endBlock, end);
  } else {
    pick(x, end);
  }
}

void SharpScaler::Scale(const QImage& picture, const QRect& area, QImage& out) {
  const QRect part = (area & target_).translated(-target_.topLeft());
  if (part.isEmpty() || columns_.empty() || picture.size() != source_ || picture.depth() != 32 ||
      out.size() != target_.size() || out.depth() != 32)
    return;
  const int width = part.width();
  // The picture columns that the part's device pixels read.
  const int from = columns_[static_cast<size_t>(part.left())].first;
  // Taps never go backwards, so these two columns bound every column the part reads.
  const int to = columns_[static_cast<size_t>(part.right())].second + 1;
  const Tap* previous = nullptr;
  const uint32_t* previousLine = nullptr;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y)) + part.left();
    const Tap& row = rows_[static_cast<size_t>(y)];
    // Enlarging repeats rows, so a row with the same tap as the one above copies that finished
    // line.
    if (previous != nullptr && row == *previous) {
      std::memcpy(line, previousLine, static_cast<size_t>(width) * sizeof(uint32_t));
    } else {
      const uint32_t* source = Row(picture, row.first);
      // Rows are mixed vertically first, only over the columns read; ScaleRow then mixes along the
      // row.
      if (row.weight != 0) {
        scaler_rows::MixRows(source, Row(picture, row.second), row.weight, from, to,
                             blended_.data());
        source = blended_.data();
      }
      ScaleRow(source, from, to, part.left(), width, line);
    }
    previous = &row;
    previousLine = line;
  }
}

QRect SharpScaler::Cover(const QRectF& area) {
  // Example: a right edge of 812.0001 gives ceil(811.9901) = 812, an inclusive right of 811; a
  // left edge of 3.995 gives floor(4.005) = 4.
  constexpr double kNoise = 0.01;
  const auto low = [](double v) { return static_cast<int>(std::floor(v + kNoise)); };
  const auto high = [](double v) { return static_cast<int>(std::ceil(v - kNoise)); };
  return QRect(QPoint(low(area.left()), low(area.top())),
               QPoint(high(area.right()) - 1, high(area.bottom()) - 1));
}

QRect SharpScaler::Fit(const QSize& picture, const QRect& area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  // Example: 160 x 120 into 500 x 300 gives scale 2.5, a size of 400 x 300, and 50 pixels in from
  // the left.
  const double scale = std::min(static_cast<double>(area.width()) / picture.width(),
                                static_cast<double>(area.height()) / picture.height());
  // The min keeps rounding from making a side larger than the area.
  const QSize fitted(
      std::min(area.width(), static_cast<int>(std::lround(picture.width() * scale))),
      std::min(area.height(), static_cast<int>(std::lround(picture.height() * scale))));
  return QRect(area.x() + (area.width() - fitted.width()) / 2,
               area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

}  // namespace torvane
