// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "painter_sharp_scaler.h"

#include <QPainter>
#include <algorithm>

namespace torvane {

void PainterSharpScaler::Draw(QPainter& painter, const QImage& picture, const QRect& target) {
  if (picture.isNull() || target.isEmpty()) return;
  const QSize size = picture.size();
  // Smallest whole factor at which the picture covers the target on both axes, at least 1: a 100 x
  // 50 picture over 250 x 120 gives max(3, 3) = 3.
  const int whole = std::max(1, std::max((target.width() + size.width() - 1) / size.width(),
                                         (target.height() + size.height() - 1) / size.height()));
  const bool exact = target.size() == size * whole;
  painter.save();
  // An exact multiple is drawn unsmoothed; a factor of 1 means a target no larger than the
  // picture, which is smoothed directly.
  if (exact || whole == 1) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    painter.drawImage(target, picture);
  } else {
    // The kept image is reallocated only when the size or format changes, and reused otherwise.
    if (enlarged_.size() != size * whole || enlarged_.format() != picture.format()) {
      enlarged_ = QImage(size * whole, picture.format());
    }
    {
      QPainter enlarge(&enlarged_);
      enlarge.setCompositionMode(QPainter::CompositionMode_Source);
      enlarge.drawImage(enlarged_.rect(), picture);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, enlarged_);
  }
  painter.restore();
}

}  // namespace torvane
