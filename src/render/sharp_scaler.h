#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

class QPainter;

namespace torvane {

// Draws pixel art at any size without blur and without uneven pixels: whole sizes are
// drawn pixel for pixel, others are first enlarged by the next whole factor up without
// smoothing and then reduced to the exact size with smoothing, so each edge between two
// pixels blends over one device pixel at most.
class SharpScaler {
 public:
  // Draws `picture` over `target`, given in the painter's device pixels.
  void Draw(QPainter& painter, const QImage& picture, const QRect& target);

  // The whole device pixels that `area` covers, ignoring the rounding noise of a scale
  // factor (a right edge at 812.0001 ends at 812).
  static QRect Cover(const QRectF& area);

  // The largest rectangle with the picture's proportions that fits `area`, centred in it.
  static QRect Fit(const QSize& picture, const QRect& area);

 private:
  QImage enlarged_;  // kept from frame to frame: a frame allocates nothing
};

}  // namespace torvane
