#include <QPainter>

#include "art.h"

namespace artgen {

QImage IconArt(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  p.setBrush(QColor(40, 110, 220));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  p.setBrush(QColor(150, 156, 166));
  p.drawRect(QRectF(5, 12, 22, 5));
  p.setBrush(QColor(30, 90, 40));
  p.drawEllipse(QRectF(13, 21, 6, 6));
  return image;
}

}  // namespace artgen
