// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace torvane {

// The thumbnails' size on the page, in pixels.
inline constexpr int kServerThumbnailSize = 160;

// The picture of a tape's last board as PNG, as the game's thumbnailer draws it; empty for a
// tape that does not play through. Needs a QGuiApplication; safe on any thread.
QByteArray ThumbnailOfTape(QByteArrayView tape);

// Makes a game's video as the game's export does, one at a time on a thread of its own, in
// `workDir`; `store` keeps a finished one. A video asked for while another is made waits in
// a queue of bounded length.
class VideoMaker {
 public:
  // Gets a tape's bytes, and keeps a finished video's: both by the game's id.
  using TapeOf = std::function<QByteArray(const QByteArray& gameId)>;
  using Keep = std::function<void(const QByteArray& gameId, const QByteArray& webm)>;

  VideoMaker(QString programDir, QString workDir, TapeOf tapeOf, Keep keep);
  ~VideoMaker();

  enum class Asked { Making, Busy, Failed };
  // Asks for a game's video: Busy when the queue is full, Failed when it could not be made
  // before. Asking again while it is made changes nothing.
  Asked Ask(const QByteArray& gameId);
  // Stops after the video in hand; what is queued is dropped.
  void Stop();

 private:
  void Work();
  bool Make(const QByteArray& gameId);

  QString programDir_;
  QString workDir_;
  TapeOf tapeOf_;
  Keep keep_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<QByteArray> queue_;
  std::set<QByteArray> asked_;
  std::set<QByteArray> failed_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace torvane
