// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_thumbnail.h"

#include "render/sharp_scaler.h"
#include "replay/headless_replay.h"
#include "replay/replay_messages.h"
#include "replay/verify_replay.h"
#include "store/output_file.h"
#include "store/replay_file.h"

namespace torvane {

// The board is converted to RGB32 first, so the picture comes back in that one format whether it
// is returned as is or scaled into `out`.
QImage ReplayThumbnail(const QImage& board, int size) {
  const QImage picture = board.convertToFormat(QImage::Format_RGB32);
  // A board no larger than `size` on either side is returned unscaled: a 200 x 150 board with size
  // 256 stays 200 x 150.
  if (size >= picture.width() && size >= picture.height()) return picture;
  const QRect fitted = SharpScaler::Fit(picture.size(), QRect(0, 0, size, size));
  // Only the fitted size is kept, and it is placed at the origin, so the picture has no margin
  // around it.
  const QRect target(QPoint(0, 0), fitted.size());
  QImage out(target.size(), QImage::Format_RGB32);
  SharpScaler scaler;
  scaler.Prepare(picture.size(), target);
  scaler.Scale(picture, target, out);
  return out;
}

int WriteReplayThumbnail(const QString& replayPath, const QString& picturePath, int size,
                         const QFont& font, std::FILE* err) {
  // The output path is judged before the replay is read, so a refused path costs no playing.
  if (const std::optional<int> refused = TellRefusedOutput(err, picturePath, replayPath))
    return *refused;
  const ReplayRead read = ReadReplay(replayPath);
  if (!read.tape) {
    TellProblem(err, replayPath, read.error);
    return kReplayUnreadable;
  }
  Silence silence;
  HeadlessReplay replay(*read.tape, font, silence);
  replay.Finish();
  // A board the game never showed is no picture of it.
  if (const std::optional<Divergence> d = replay.Playback().Diverged()) {
    TellProblem(err, replayPath, DifferenceLine(*d));
    // A damaged tape ends as unreadable, as a check ends it; a tape that only plays otherwise
    // fails the thumbnail.
    return d->damaged ? kReplayUnreadable : kThumbnailFailed;
  }
  OutputFile file(picturePath);
  QString why;
  if (!file.Open(why)) {
    TellProblem(err, picturePath, why);
    return kThumbnailFailed;
  }
  if (!ReplayThumbnail(replay.Board(), size).save(&file.Device(), "PNG")) {
    TellProblem(err, picturePath, QStringLiteral("cannot write a PNG picture"));
    return kThumbnailFailed;
  }
  // The picture reaches `picturePath` only through Commit; every return before it leaves the path
  // as it was.
  if (!file.Commit(why)) {
    TellProblem(err, picturePath, why);
    return kThumbnailFailed;
  }
  return kThumbnailWritten;
}

}  // namespace torvane
