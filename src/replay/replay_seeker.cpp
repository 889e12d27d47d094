// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_seeker.h"

#include <algorithm>

namespace torvane {

ReplaySeeker::ReplaySeeker(const Tape& tape, const QFont& font, TapePlayback& playback,
                           BoardRenderer& renderer, SoundGate& sound)
    : tape_(tape),
      font_(font),
      playback_(playback),
      renderer_(renderer),
      sound_(sound),
      quiet_(renderer, playback.world()) {
  // One snapshot is kept per kSnapshotFrames frames, plus the start-up at index 0.
  snapshots_.reserve(static_cast<size_t>(std::max(tape.end.frame, 0) / kSnapshotFrames) + 1);
  // A zero-interval timer runs whenever the event loop is idle. Each run reads kFramesPerStep
  // frames and stops once reading is done.
  idle_.setInterval(0);
  QObject::connect(&idle_, &QTimer::timeout, &idle_, [this] {
    if (!IndexMore(kFramesPerStep)) idle_.stop();
  });
}

void ReplaySeeker::IndexWhenIdle() {
  // Starts at most once; it is never restarted after indexing ends.
  if (!indexed_ && !idle_.isActive()) idle_.start();
}

bool ReplaySeeker::IndexMore(int32_t frames) {
  if (indexed_) return false;
  // Reading uses a separate, silent HeadlessReplay over the same tape, so indexing never moves the
  // shown playback.
  if (!reading_) {
    reading_ = std::make_unique<HeadlessReplay>(tape_, font_, silence_);
    reading_->Step();  // the start-up
    snapshots_.push_back(reading_->Playback().Snapshot());
  }
  for (int32_t i = 0; i < frames; ++i) {
    if (!reading_->Step()) {
      // The end, or where the tape goes another way: the frame before is the last.
      indexed_ = true;
      reading_.reset();
      idle_.stop();
      return false;
    }
    framesRead_ = reading_->Playback().FramesRun();
    // Snapshot i holds frame i × kSnapshotFrames, which Seek relies on to pick one by division.
    if (framesRead_ % kSnapshotFrames == 0) snapshots_.push_back(reading_->Playback().Snapshot());
  }
  return true;
}

int32_t ReplaySeeker::LastFrame() const {
  // Until indexing ends this is the tape's end frame. After that it is the last frame read, which
  // is lower when the tape diverged. It is never below 1.
  return std::max(indexed_ ? framesRead_ : tape_.end.frame, 1);
}

void ReplaySeeker::Seek(int32_t frame) {
  frame = std::clamp(frame, 1, LastFrame());
  // Reads ahead until the target is indexed or reading ends. The second clamp is needed because
  // LastFrame may have shrunk meanwhile.
  while (framesRead_ < frame && IndexMore(kFramesPerStep)) {
  }
  frame = std::min(frame, LastFrame());
  const auto nearest =
      std::min(static_cast<size_t>(frame / kSnapshotFrames), snapshots_.size() - 1);
  BoardPainter* shown = playback_.Painter();
  const bool sounding = sound_.Open();
  // Frames passed over are neither drawn on the window's painter nor heard. The gate and the
  // painter are restored afterwards.
  sound_.SetOpen(false);
  playback_.SetPainter(&quiet_);
  // Playing on from where it stands is quicker when that is on the way.
  const int32_t now = playback_.FramesRun();
  // Playing on is used only if the live playback can still step and stands between that snapshot
  // and the target.
  const bool onTheWay = !playback_.Finished() && !playback_.Diverged() && now <= frame &&
                        now >= static_cast<int32_t>(nearest) * kSnapshotFrames;
  if (!onTheWay) {
    playback_.Restore(snapshots_[nearest]);
    // A restored world is painted whole so the board matches it before stepping on.
    renderer_.PaintWholeBoard(playback_.world());
  }
  // Steps stop at the target, or earlier if the playback ends.
  while (playback_.FramesRun() < frame && playback_.Step()) {
  }
  playback_.SetPainter(shown);
  sound_.SetOpen(sounding);
}

}  // namespace torvane
