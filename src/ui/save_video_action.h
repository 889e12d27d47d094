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

#include "game/video_job.h"

class QMainWindow;
class QProgressDialog;

namespace torvane {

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
