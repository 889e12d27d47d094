// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

#include "game/video_job.h"
#include "replay/export_scale.h"
#include "replay/video_export.h"
#include "tape/tape.h"

namespace torvane {

// The replay window's video of its replay: a VideoExport of its own, beside the playback
// it shows.
class ReplayVideoJob : public VideoJob {
 public:
  // `tape` must outlive the job; the cues' wave files lie in `programDir`; the video is
  // never written over `replayPath`, the file the tape was read from.
  ReplayVideoJob(const Tape& tape, const QString& replayPath, const QFont& font,
                 const QString& programDir, int scale = kDefaultExportScale);

  QString Begin(const QString& path) override;
  bool Step() override;
  int FramesDone() const override;
  int FrameCount() const override;
  QString Finish() override;
  void Cancel() override;

 private:
  VideoExport video_;
  QString replayPath_;
};

}  // namespace torvane
