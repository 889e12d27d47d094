// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/replay_media.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "render/window_font.h"
#include "replay/headless_replay.h"
#include "replay/replay_thumbnail.h"
#include "replay/video_export.h"
#include "store/replay_file.h"

namespace torvane {

namespace {
// Counts only ids still waiting; the one being made has already left the queue.
constexpr size_t kLongestQueue = 64;
}  // namespace

// Parses the tape, plays it silently to its end, and encodes the final board as PNG in memory. A
// tape that fails to parse, diverges or fails to encode gives an empty array.
QByteArray ThumbnailOfTape(QByteArrayView bytes) {
  const ReplayRead read = ParseReplay(bytes);
  if (!read.tape) return {};
  Silence silence;
  HeadlessReplay replay(*read.tape, WindowFont(), silence);
  replay.Finish();
  if (replay.Playback().Diverged()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!ReplayThumbnail(replay.Board(), kServerThumbnailSize).save(&buffer, "PNG")) return {};
  return png;
}

// thread_ is declared last, so every other member exists before Work starts running on it.
VideoMaker::VideoMaker(QString programDir, QString workDir, TapeOf tapeOf, Keep keep)
    : programDir_(std::move(programDir)),
      workDir_(std::move(workDir)),
      tapeOf_(std::move(tapeOf)),
      keep_(std::move(keep)),
      thread_([this] { Work(); }) {}

VideoMaker::~VideoMaker() {
  Stop();
}

// An id sits in asked_ from here until Work has finished it, so asking again while it is queued or
// being made returns Making without queueing it twice. failed_ is never cleared, so a failed id
// stays Failed for this object's life.
VideoMaker::Asked VideoMaker::Ask(const QByteArray& gameId) {
  {
    std::lock_guard lock(mutex_);
    if (failed_.count(gameId)) return Asked::Failed;
    if (asked_.count(gameId)) return Asked::Making;
    if (stopping_ || queue_.size() >= kLongestQueue) return Asked::Busy;
    asked_.insert(gameId);
    queue_.push_back(gameId);
  }
  ready_.notify_one();
  return Asked::Making;
}

// Clearing the queue and waking the thread makes Work return at its next wait; a video in progress
// is cancelled by Make's check between steps. The destructor calls Stop again, and the join is
// then skipped because the thread is no longer joinable.
void VideoMaker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  ready_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void VideoMaker::Work() {
  for (;;) {
    QByteArray id;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      id = queue_.front();
      queue_.pop_front();
    }
    // Runs without the lock, so Ask is never held up for the length of a video.
    const bool made = Make(id);
    std::lock_guard lock(mutex_);
    asked_.erase(id);
    // A video cut short by Stop is not marked as failed.
    if (!made && !stopping_) failed_.insert(id);
  }
}

// Fetches the tape through tapeOf_, renders it to a file named after the game in workDir_, reads
// the file back, deletes it, and hands the bytes to keep_.
bool VideoMaker::Make(const QByteArray& gameId) {
  const QByteArray bytes = tapeOf_(gameId);
  const ReplayRead read = ParseReplay(bytes);
  if (!read.tape) return false;
  const QString target =
      QDir(workDir_).filePath(QString::fromLatin1(gameId) + QStringLiteral(".webm"));
  VideoExport video(*read.tape, WindowFont(), programDir_, 1);
  if (!video.Begin(target)) return false;
  for (;;) {
    if (!video.Step()) break;
    // The lock is taken between steps only, so Stop can interrupt a long video.
    std::lock_guard lock(mutex_);
    if (stopping_) {
      video.Cancel();
      return false;
    }
  }
  if (!video.Error().isEmpty() || !video.Finish()) {
    video.Cancel();
    return false;
  }
  QFile file(target);
  const bool read_ = file.open(QIODevice::ReadOnly);
  const QByteArray webm = read_ ? file.readAll() : QByteArray();
  // The file is removed whether or not it could be read.
  file.remove();
  if (webm.isEmpty()) return false;
  keep_(gameId, webm);
  return true;
}

}  // namespace torvane
