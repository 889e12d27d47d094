#include <QPainter>

#include "art.h"

namespace artgen {

QImage SceneArt(int index) {
  QImage image(406, 362, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 119);
  sky.setColorAt(0, QColor(90, 200, 240));
  sky.setColorAt(1, QColor(236, 248, 252));
  p.fillRect(0, 0, 406, 119, sky);
  p.fillRect(0, 119, 406, 243, QColor(40, 110 + index * 10, 220));
  return image;
}

}  // namespace artgen
