// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprite_files.h"

#include <cstdio>
#include <cstdlib>

namespace artgen {

// Writes artwork as dir/name.png with quality 9 and ends the whole process with status 1 at the
// first file that cannot be saved. WritePair builds its picture and mask and hands each to
// WriteImage.
void WriteImage(const QImage& image, const QString& dir, const QString& name) {
  const QString path = dir + "/" + name + ".png";
  if (!image.save(path, "PNG", 9)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

void WritePair(const QImage& sprite, const QString& dir, const QString& name) {
  // Converting to ARGB32 gives any input format an alpha channel to read.
  const QImage argb = sprite.convertToFormat(QImage::Format_ARGB32);
  QImage picture(argb.size(), QImage::Format_RGB32);
  QImage mask(argb.size(), QImage::Format_RGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = argb.pixel(x, y);
      // Partial transparency is not kept: alpha 128 and up is fully opaque, the rest fully
      // transparent.
      const bool opaque = qAlpha(p) >= 128;
      picture.setPixel(x, y, opaque ? qRgb(qRed(p), qGreen(p), qBlue(p)) : qRgb(0, 0, 0));
      mask.setPixel(x, y, opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  WriteImage(picture, dir, name);
  WriteImage(mask, dir, name + "_m");
}

QImage Mirrored(const QImage& sprite) {
  return sprite.mirrored(true, false);
}

}  // namespace artgen
