// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/save_video_action.h"

#include <QAction>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <utility>

#include "game/texts.h"

namespace torvane {
namespace {

// The work done between two turns of the window's events: short enough that the replay
// and the progress box stay smooth.
constexpr qint64 kSliceMs = 15;

}  // namespace

// The action is parented to the window and lives as long as it. The item is added only when the
// window has a game menu, inserted before the separator if there is one, at the menu's end if not.
SaveVideoAction::SaveVideoAction(QMainWindow& window,
                                 std::function<std::unique_ptr<VideoJob>()> makeJob,
                                 QString suggested)
    : QObject(&window),
      window_(window),
      makeJob_(std::move(makeJob)),
      suggested_(std::move(suggested)) {
  auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuGame"));
  if (!menu) return;
  auto* action = new QAction(texts::Tr(texts::kSaveVideo), menu);
  action->setObjectName(QStringLiteral("mnuSaveVideo"));
  auto* before = window.findChild<QAction*>(QStringLiteral("mnuGameSeparator"));
  menu->insertAction(before, action);
  connect(action, &QAction::triggered, this, &SaveVideoAction::Ask);
  // An interval of 0 runs Work on each turn of the event loop; kSliceMs bounds each run.
  slices_.setInterval(0);
  connect(&slices_, &QTimer::timeout, this, &SaveVideoAction::Work);
}

void SaveVideoAction::Ask() {
  // Only one video is written at a time.
  if (Saving()) return;
  const QString path = QFileDialog::getSaveFileName(&window_, texts::Tr(texts::kSaveVideoTitle),
                                                    suggested_, texts::Tr(texts::kSaveVideoFilter));
  if (!path.isEmpty()) SaveTo(path);
}

void SaveVideoAction::SaveTo(const QString& path) {
  if (Saving()) return;
  // A fresh job for each save. If Begin fails, End reports why and no progress box is shown.
  job_ = makeJob_();
  if (const QString why = job_->Begin(path); !why.isEmpty()) {
    End(false, why);
    return;
  }
  progress_ = new QProgressDialog(&window_);
  progress_->setObjectName(QStringLiteral("saveVideoProgress"));
  progress_->setWindowTitle(texts::Tr(texts::kSaveVideoTitle));
  progress_->setCancelButtonText(texts::Tr(texts::kSaveVideoCancel));
  progress_->setWindowModality(Qt::WindowModal);
  // Neither reaching the maximum hides or resets the box; only End removes it.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // With a minimum duration of 0 the box shows at once.
  progress_->setMinimumDuration(0);
  progress_->setRange(0, job_->FrameCount());
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    // An empty reason: the video was cancelled, so no failure box follows.
    job_->Cancel();
    End(false, {});
  });
  progress_->show();
  slices_.start();
}

void SaveVideoAction::Work() {
  // A queued timeout may still arrive after End.
  if (!job_) return;
  QElapsedTimer slice;
  slice.start();
  bool more = true;
  while (more && slice.elapsed() < kSliceMs) more = job_->Step();
  if (!more) {
    const QString why = job_->Finish();
    // An empty reason from Finish means the video was saved.
    End(why.isEmpty(), why);
    return;
  }
  const int done = job_->FramesDone();
  progress_->setLabelText(texts::Tr(texts::kSaveVideoProgress).arg(done).arg(job_->FrameCount()));
  // Last: a modal progress box turns the window's events as its value changes, and one of
  // them may be Cancel, which ends the video there and then.
  progress_->setValue(done);
}

void SaveVideoAction::End(bool saved, const QString& why) {
  slices_.stop();
  // The job is gone before finished is emitted, so Saving() is already false and a handler may
  // start another save.
  job_.reset();
  // deleteLater rather than delete, since End may run from inside the box's own canceled signal.
  if (progress_) progress_->deleteLater();
  progress_ = nullptr;
  if (!saved && !why.isEmpty()) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, texts::Tr(texts::kSaveVideoTitle),
                        texts::Tr(texts::kSaveVideoFailed).arg(why), QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("saveVideoFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, and the box deletes itself when closed.
    box->open();
  }
  emit finished(saved, why);
}

}  // namespace torvane
