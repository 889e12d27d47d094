// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_seeker.h"

#include <algorithm>

#include "replay/headless_replay.h"

namespace torvane {

ReplaySeeker::ReplaySeeker(const Tape& tape, const QFont& font, TapePlayback& playback,
                           BoardRenderer& renderer, SoundGate& sound)
    : playback_(playback), renderer_(renderer), sound_(sound), quiet_(renderer, playback.world()) {
  SoundGate silence;
  HeadlessReplay reading(tape, font, silence);
  snapshots_.reserve(static_cast<size_t>(std::max(tape.end.frame, 0) / kSnapshotFrames) + 1);
  reading.Step();  // the start-up
  snapshots_.push_back(reading.Playback().Snapshot());
  while (reading.Step()) {
    lastFrame_ = reading.Playback().FramesRun();
    if (lastFrame_ % kSnapshotFrames == 0) snapshots_.push_back(reading.Playback().Snapshot());
  }
  lastFrame_ = std::max(lastFrame_, 1);
}

void ReplaySeeker::Seek(int32_t frame) {
  frame = std::clamp(frame, 1, lastFrame_);
  const auto nearest =
      std::min(static_cast<size_t>(frame / kSnapshotFrames), snapshots_.size() - 1);
  BoardPainter* shown = playback_.Painter();
  const bool sounding = sound_.Open();
  sound_.SetOpen(false);
  playback_.SetPainter(&quiet_);
  // Playing on from where it stands is quicker when that is on the way.
  const int32_t now = playback_.FramesRun();
  const bool onTheWay = !playback_.Finished() && !playback_.Diverged() && now <= frame &&
                        now >= static_cast<int32_t>(nearest) * kSnapshotFrames;
  if (!onTheWay) {
    playback_.Restore(snapshots_[nearest]);
    renderer_.PaintWholeBoard(playback_.world());
  }
  while (playback_.FramesRun() < frame && playback_.Step()) {
  }
  playback_.SetPainter(shown);
  sound_.SetOpen(sounding);
}

}  // namespace torvane
