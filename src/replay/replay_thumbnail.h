// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdio>

namespace torvane {

// The picture of a replay that a file manager shows: `board` fitted into `size` x `size`
// pixels. A board that fits already is the picture, pixel for pixel; a smaller one is drawn
// by the game's sharp scaler, which blends each edge between two pixels over one picture
// pixel at most and, down to half the board's size, leaves out no row or column (a
// nearest-neighbour reduction drops a third of them at 256 pixels: the sea's line, a
// charge, strokes of the score). Never enlarged: a file manager enlarges it itself.
QImage ReplayThumbnail(const QImage& board, int size);

// The exit statuses of a thumbnail besides those of a check (kReplayUnreadable for a
// file that is no replay or is damaged) and of a refused output (replay_messages.h).
inline constexpr int kThumbnailWritten = 0;
inline constexpr int kThumbnailFailed = 1;

// Plays the replay at `replayPath` to its end with no window and no sound and writes the
// thumbnail of its last board to `picturePath` as PNG, whole or not at all. A file that is
// no replay, one that plays otherwise than recorded, a picture that cannot be written or
// must not be (RefuseOutput) gets one line on `err`. Needs a QGuiApplication.
int WriteReplayThumbnail(const QString& replayPath, const QString& picturePath, int size,
                         const QFont& font, std::FILE* err);

}  // namespace torvane
