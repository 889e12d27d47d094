// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "render/scaler_rows.h"

namespace torvane {

// Draws pixel art at any size without blur and without uneven pixels: whole sizes are
// drawn pixel for pixel, others are first enlarged by the next whole factor up without
// smoothing and then reduced to the exact size with smoothing, so each edge between two
// pixels blends over one device pixel at most.
//
// Both steps are folded into one table per axis, made when the size changes: which two
// picture pixels each device pixel reads, and their weights. The pixels are the ones Qt's
// painter gives for the two steps (its bilinear filter, to the last bit), at a fraction of
// the work, and any part of the target can be drawn on its own.
class SharpScaler {
 public:
  // Maps a picture of size `source` onto `target`, in device pixels. Does nothing when
  // both are what they were.
  void Prepare(const QSize& source, const QRect& target);
  const QRect& Target() const { return target_; }

  // The device pixels of the target that read any pixel of `area` of the picture.
  QRect Reach(const QRect& area) const;

  // Writes the device pixels `area` of the scaled picture into `out`, an RGB32 image of
  // the target's size whose (0, 0) is the target's top-left. `picture` is RGB32 of the
  // prepared size.
  void Scale(const QImage& picture, const QRect& area, QImage& out);

  // The whole device pixels that `area` covers, ignoring the rounding noise of a scale
  // factor (a right edge at 812.0001 ends at 812).
  static QRect Cover(const QRectF& area);

  // The largest rectangle with the picture's proportions that fits `area`, centred in it.
  static QRect Fit(const QSize& picture, const QRect& area);

 private:
  // A device pixel along one axis reads picture pixels `first` and `second`, `second`
  // weighing `weight` / 256; a weight of 0 means a plain copy of `first`.
  struct Tap {
    int first;
    int second;
    uint32_t weight;
    bool operator==(const Tap&) const = default;
  };
  // Per picture pixel along one axis, the first and last device pixels that read it.
  struct Span {
    int first;
    int last;
  };

  static void MakeTaps(int source, int whole, bool exact, int start, int length, int run,
                       std::vector<Tap>& taps, std::vector<Span>& reach);

  void MakeBlocks();
  void ScaleRow(const uint32_t* line, int from, int to, int x, int width, uint32_t* out);

  QSize source_;
  QRect target_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::vector<Span> columnReach_;
  std::vector<Span> rowReach_;
  // Along a row, at most one device pixel lies between two neighbouring picture pixels and
  // mixes them; the others copy one. Each picture pixel's mix with the next one is worked
  // out for the whole row at once (`mixWeights_`, 0 where no device pixel mixes them), and
  // each device pixel then picks a picture pixel or a mix, eight at a time where it can.
  std::vector<uint32_t> mixWeights_;
  bool mixing_ = false;
  std::vector<scaler_rows::PickBlock> blocks_;
  // Kept from frame to frame, sized for one row: a frame allocates nothing.
  std::vector<uint32_t> blended_;
  std::vector<uint32_t> mixes_;
};

}  // namespace torvane
