#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace torvane {

// The sharp scaler as the game had it before its tables: two passes of QPainter, an
// enlargement by the next whole factor without smoothing into a kept image, then a smooth
// reduction onto the target. Kept as the yardstick for the benchmark and for the tests
// that hold the new scaler to the same pixels.
class PainterSharpScaler {
 public:
  // Draws `picture` over `target`, given in the painter's device pixels.
  void Draw(QPainter& painter, const QImage& picture, const QRect& target);

 private:
  QImage enlarged_;
};

}  // namespace torvane
