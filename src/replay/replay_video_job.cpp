// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_video_job.h"

namespace torvane {

ReplayVideoJob::ReplayVideoJob(const Tape& tape, const QString& replayPath, const QFont& font,
                               const QString& programDir, int scale)
    : video_(tape, font, programDir, scale), replayPath_(replayPath) {}

// An empty string means the export began; otherwise it is VideoExport's one-line reason.
QString ReplayVideoJob::Begin(const QString& path) {
  return video_.Begin(path, replayPath_) ? QString() : video_.Error();
}

bool ReplayVideoJob::Step() {
  return video_.Step();
}

int ReplayVideoJob::FramesDone() const {
  return video_.FramesDone();
}

int ReplayVideoJob::FrameCount() const {
  return video_.FrameCount();
}

QString ReplayVideoJob::Finish() {
  // A failure in Begin or Step has already dropped the file, so Finish runs only while no error is
  // recorded; an empty result means the video was written.
  if (video_.Error().isEmpty()) video_.Finish();
  return video_.Error();
}

void ReplayVideoJob::Cancel() {
  video_.Cancel();
}

}  // namespace torvane
