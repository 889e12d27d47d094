// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace torvane {

// The sharp scaler drawn by QPainter in two passes: an enlargement by the next whole factor
// without smoothing into a kept image, then a smooth reduction onto the target. The tests
// hold the game's scaler to its pixels, and the benchmark measures the two side by side.
class PainterSharpScaler {
 public:
  // Draws `picture` over `target`, given in the painter's device pixels.
  void Draw(QPainter& painter, const QImage& picture, const QRect& target);

 private:
  QImage enlarged_;
};

}  // namespace torvane
