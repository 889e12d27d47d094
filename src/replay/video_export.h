// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/seams.h"
#include "replay/cue_track.h"
#include "replay/headless_replay.h"
#include "replay/replay_clock.h"
#include "replay/webm_encoder.h"
#include "store/output_file.h"
#include "tape/tape.h"

namespace torvane {

// Writes a replay as a WebM video, one recorded frame per Step(), so that a window can
// interleave it with its own work and a terminal can show its progress. Each frame lasts
// as long as it did in the game, a stand as long as on the replay's clock (ReplayClock); the cues
// sound from the frames that asked for them. The file is written beside the target and takes its
// place only when complete: a cancelled or failed export leaves nothing behind.
class VideoExport : private SoundPlayer {
 public:
  // `tape` must outlive the export; the cues' wave files lie in `programDir`.
  VideoExport(const Tape& tape, const QFont& font, const QString& programDir, int scale);
  ~VideoExport() override;

  // Starts the file; false, with Error(), when it cannot or must not: `target` is the
  // replay read from `replayPath` itself, or something there that is no file
  // (RefuseOutput).
  bool Begin(const QString& target, const QString& replayPath = {});
  // Encodes the next frame; false once every frame is in, or on a failure (Error()).
  bool Step();
  // After the last frame: completes the file and puts it in the target's place.
  bool Finish();
  // Drops the file written so far.
  void Cancel();

  int32_t FramesDone() const { return replay_.Playback().FramesRun(); }
  int32_t FrameCount() const { return replay_.Playback().FrameCount(); }
  // The video's length so far, in ms.
  int64_t LengthMs() const { return nowMs_; }
  // Why it failed, in one line; empty while all is well.
  const QString& Error() const { return error_; }

 private:
  void PlaySnd(std::string_view name) override;
  bool Fail(const QString& why);
  bool SoundUpTo(int64_t ms);

  HeadlessReplay replay_;
  ReplayClock clock_;
  CueTrack track_;
  VideoFormat format_;
  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<WebmEncoder> encoder_;
  // The newest cue the frame being played asked for: the one heard.
  std::string asked_;
  bool cueAsked_ = false;
  std::vector<int16_t> sound_;
  int64_t nowMs_ = 0;
  QString target_;
  QString error_;
};

}  // namespace torvane
