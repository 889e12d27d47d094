// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

// What the replay window needs of the writing of its game as a video, done a frame at a
// time (ui/save_video_action.h drives it, replay/replay_video_job.h does it).
class VideoJob {
 public:
  virtual ~VideoJob() = default;
  // Starts writing `path`; empty once under way, else why not, in one line.
  virtual QString Begin(const QString& path) = 0;
  // The next frame; false once every frame is in, or on a failure.
  virtual bool Step() = 0;
  virtual int FramesDone() const = 0;
  virtual int FrameCount() const = 0;
  // After the last frame: empty once the file is in place, else why not, in one line.
  virtual QString Finish() = 0;
  // Drops what has been written: no file is left.
  virtual void Cancel() = 0;
};

}  // namespace torvane
