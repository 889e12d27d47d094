// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <initializer_list>

namespace artgen {

struct Ink {
  char key;
  QRgb colour;
};

// A hand-drawn picture: one string per row, one character per pixel, '.' transparent and
// every other character looked up in the palette. The size is checked so that a slipped
// row stops the generator instead of shifting a sprite.
QImage FromPixelMap(std::initializer_list<const char*> rows, std::initializer_list<Ink> palette,
                    int width, int height);

}  // namespace artgen
