// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/same_pixels.h"

#include <QImage>
#include <QString>

namespace torvane::testing {

::testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected) {
  // The sizes are compared first, so the pixel loops never read outside either image.
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  // Masking the pixel with 0xFFFFFF drops the alpha byte, so two pixels that differ only in
  // transparency count as equal.
  const auto rgb = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
  int differing = 0;
  QString first;
  // `differing++ == 0` holds only for the first difference, so `first` is set once while the count
  // goes on. Colours are printed as six hex digits, such as 00ff00.
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      if (rgb(actual, x, y) != rgb(expected, x, y) && differing++ == 0)
        first = QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(rgb(actual, x, y), 6, 16, QChar('0'))
                    .arg(rgb(expected, x, y), 6, 16, QChar('0'));
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ, the first at " << first.toStdString();
}

}  // namespace torvane::testing
