#include "render/sharp_scaler.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace torvane {

void SharpScaler::Draw(QPainter& painter, const QImage& picture, const QRect& target) {
  if (picture.isNull() || target.isEmpty()) return;
  const QSize size = picture.size();
  const int whole = std::max(1, std::max((target.width() + size.width() - 1) / size.width(),
                                         (target.height() + size.height() - 1) / size.height()));
  const bool exact = target.size() == size * whole;
  painter.save();
  if (exact || whole == 1) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    painter.drawImage(target, picture);
  } else {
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

QRect SharpScaler::Cover(const QRectF& area) {
  constexpr double kNoise = 0.01;
  const auto low = [](double v) { return static_cast<int>(std::floor(v + kNoise)); };
  const auto high = [](double v) { return static_cast<int>(std::ceil(v - kNoise)); };
  return QRect(QPoint(low(area.left()), low(area.top())),
               QPoint(high(area.right()) - 1, high(area.bottom()) - 1));
}

QRect SharpScaler::Fit(const QSize& picture, const QRect& area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  const double scale = std::min(static_cast<double>(area.width()) / picture.width(),
                                static_cast<double>(area.height()) / picture.height());
  const QSize fitted(
      std::min(area.width(), static_cast<int>(std::lround(picture.width() * scale))),
      std::min(area.height(), static_cast<int>(std::lround(picture.height() * scale))));
  return QRect(area.x() + (area.width() - fitted.width()) / 2,
               area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

}  // namespace torvane
