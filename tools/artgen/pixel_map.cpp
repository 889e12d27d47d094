// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixel_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace artgen {

QImage FromPixelMap(std::initializer_list<const char*> rows, std::initializer_list<Ink> palette,
                    int width, int height) {
  // The row count is checked before any image is made. Every check exits with status 2, so a bad
  // drawing stops the run.
  if (static_cast<int>(rows.size()) != height) {
    std::fprintf(stderr, "pixel map: %zu rows, expected %d\n", rows.size(), height);
    std::exit(2);
  }
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  int y = 0;
  for (const char* row : rows) {
    // The length is checked before indexing, so a short row is reported instead of read past its
    // end.
    if (static_cast<int>(std::strlen(row)) != width) {
      std::fprintf(stderr, "pixel map row %d: \"%s\" is not %d wide\n", y, row, width);
      std::exit(2);
    }
    for (int x = 0; x < width; ++x) {
      if (row[x] == '.') continue;
      bool found = false;
      // The palette is searched in order, so if a key is listed twice the first entry wins.
      for (const Ink& ink : palette) {
        if (ink.key == row[x]) {
          // Alpha is forced to 255, so every inked pixel is opaque whatever alpha the palette
          // colour carries.
          image.setPixel(x, y, qRgba(qRed(ink.colour), qGreen(ink.colour), qBlue(ink.colour), 255));
          found = true;
          break;
        }
      }
      if (!found) {
        std::fprintf(stderr, "pixel map row %d: no ink for '%c'\n", y, row[x]);
        std::exit(2);
      }
    }
    ++y;
  }
  return image;
}

}  // namespace artgen
