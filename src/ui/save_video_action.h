// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QMainWindow;
class QProgressDialog;

namespace torvane {

// What the replay window needs of the writing of its game as a video, done a frame at a
// time.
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

// "Save as video…" in the replay window's game menu: asks where, then writes the video a
// few frames at a time between the window's own events under a progress box with Cancel,
// so the replay plays on meanwhile. A failure is told in a box; nothing is left of a
// cancelled or failed video.
class SaveVideoAction : public QObject {
  Q_OBJECT
 public:
  // `suggested` is the file the box offers first.
  SaveVideoAction(QMainWindow& window, std::function<std::unique_ptr<VideoJob>()> makeJob,
                  QString suggested);

  // Writes the video to `path` (what choosing a file in the box does).
  void SaveTo(const QString& path);
  bool Saving() const { return job_ != nullptr; }

 signals:
  // The video's writing ended: saved, or why not (empty when cancelled).
  void finished(bool saved, const QString& why);

 private:
  void Ask();
  void Work();
  void End(bool saved, const QString& why);

  QMainWindow& window_;
  std::function<std::unique_ptr<VideoJob>()> makeJob_;
  QString suggested_;
  std::unique_ptr<VideoJob> job_;
  QPointer<QProgressDialog> progress_;
  QTimer slices_;
};

}  // namespace torvane
