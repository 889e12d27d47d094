// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

namespace artgen {

// Writes a sprite drawn with transparency as the pair the renderer wants: name.png (colours
// on pure black) and name_m.png (pure black where opaque, pure white elsewhere).
void WritePair(const QImage& sprite, const QString& dir, const QString& name);
// The exact left-to-right mirror.
QImage Mirrored(const QImage& sprite);
// Writes an image as it is (scenes, icons, the pointer).
void WriteImage(const QImage& image, const QString& dir, const QString& name);

}  // namespace artgen
