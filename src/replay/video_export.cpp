// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/video_export.h"

#include "replay/replay_messages.h"

namespace torvane {
namespace {

// How long the last board's second picture lasts: one picture of a 50-per-second video.
constexpr int64_t kLastPictureMs = 20;

}  // namespace

VideoExport::VideoExport(const Tape& tape, const QFont& font, const QString& programDir, int scale)
    : replay_(tape, font, *this), clock_(tape), track_(programDir) {
  format_.scale = scale;
}

VideoExport::~VideoExport() {
  Cancel();
}

void VideoExport::PlaySnd(std::string_view name) {
  asked_.assign(name);
  cueAsked_ = true;
}

bool VideoExport::Fail(const QString& why) {
  if (error_.isEmpty()) error_ = why;
  Cancel();
  return false;
}

void VideoExport::Cancel() {
  encoder_.reset();
  if (file_) file_->Cancel();
  file_.reset();
}

bool VideoExport::Begin(const QString& target, const QString& replayPath) {
  target_ = target;
  if (const std::optional<OutputRefusal> refused = RefuseOutput(target, replayPath))
    return Fail(QStringLiteral("%1: %2").arg(target, refused->why));
  file_ = std::make_unique<OutputFile>(target);
  if (QString why; !file_->Open(why))
    return Fail(QStringLiteral("%1: cannot write: %2").arg(target, why));
  // The start-up: the board before the first frame is never shown on its own.
  replay_.Step();
  format_.picture = replay_.Board().size();
  QString why;
  encoder_ = WebmEncoder::Open(file_->Device(), format_, why);
  if (!encoder_) return Fail(QStringLiteral("%1: %2").arg(target, why));
  return true;
}

bool VideoExport::SoundUpTo(int64_t ms) {
  track_.RenderTo(ms * kVideoAudioRate / 1000, sound_);
  return encoder_->AddSound(sound_);
}

bool VideoExport::Step() {
  if (!encoder_) return false;
  if (!replay_.Step()) {
    if (const auto& d = replay_.Playback().Diverged())
      return Fail(QStringLiteral("%1: %2").arg(target_, DifferenceLine(*d)));
    return false;
  }
  // The cues of a frame sound as it is shown; what sounded before plays up to then.
  if (!SoundUpTo(nowMs_)) return Fail(QStringLiteral("%1: %2").arg(target_, encoder_->Error()));
  if (cueAsked_) track_.Play(asked_);
  cueAsked_ = false;
  const int32_t frame = replay_.Playback().FramesRun();
  const int64_t until = clock_.EndOfMs(frame);
  // The last board is pictured again as the video ends: a player or a decoder that ends a
  // video with its last picture shows it for its whole stand.
  const int64_t again = frame >= clock_.LastFrame() && until - nowMs_ > kLastPictureMs
                            ? until - kLastPictureMs
                            : until;
  if (!encoder_->AddPicture(replay_.Board(), nowMs_, again) ||
      (again < until && !encoder_->AddPicture(replay_.Board(), again, until)))
    return Fail(QStringLiteral("%1: %2").arg(target_, encoder_->Error()));
  nowMs_ = until;
  return true;
}

bool VideoExport::Finish() {
  if (!encoder_) return false;
  if (!SoundUpTo(nowMs_) || !encoder_->Finish())
    return Fail(QStringLiteral("%1: %2").arg(target_, encoder_->Error()));
  encoder_.reset();
  if (QString why; !file_->Commit(why)) {
    file_.reset();
    return Fail(QStringLiteral("%1: cannot write: %2").arg(target_, why));
  }
  file_.reset();
  return true;
}

}  // namespace torvane
