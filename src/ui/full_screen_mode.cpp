// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/full_screen_mode.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "platform/window_manager.h"
#include "ui/window_layout.h"

namespace torvane {
namespace {

const QSize kAnySize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
constexpr int kManagerRestoreMs = 3000;

}  // namespace

FullScreenMode::FullScreenMode(const Parts& parts) : QObject(parts.window), p_(parts) {
  auto* toggle = new QAction(this);
  QList<QKeySequence> keys{QKeySequence(Qt::Key_F11)};
  for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::FullScreen)) {
    if (!keys.contains(k)) keys.append(k);
  }
  toggle->setShortcuts(keys);
  toggle->setAutoRepeat(false);
  connect(toggle, &QAction::triggered, this, &FullScreenMode::Toggle);
  p_.window->addAction(toggle);

  leave_ = new QAction(this);
  leave_->setShortcut(QKeySequence(Qt::Key_Escape));
  leave_->setEnabled(false);
  connect(leave_, &QAction::triggered, this, [this] {
    if (on_) Toggle();
  });
  p_.window->addAction(leave_);

  // The window carries the menus' shortcuts itself: a hidden menu bar's are dead.
  for (QAction* title : p_.window->menuBar()->actions()) {
    if (title->menu()) p_.window->addActions(title->menu()->actions());
  }
  // A manager that never resizes the window still gets its layout back.
  awaitingManager_.setSingleShot(true);
  awaitingManager_.setInterval(kManagerRestoreMs);
  connect(&awaitingManager_, &QTimer::timeout, this, &FullScreenMode::LeaveAfterManager);
  p_.window->installEventFilter(this);
  p_.client->installEventFilter(this);
}

void FullScreenMode::Toggle() {
  if (on_) {
    p_.window->showNormal();  // its state change brings the window's layout back
    if (on_ && !awaitingManager_.isActive()) Apply(false);
    return;
  }
  // The fixed size goes first: a window manager refuses full screen to a window that says
  // it cannot change its size.
  normalGeometry_ = p_.window->geometry();
  Apply(true);
  p_.window->showFullScreen();
  // A window manager sizes a full-screen window itself, and takes the state back from a
  // window that resizes itself; without one nobody else gives the window the screen.
  if (!WindowManagerRuns()) p_.window->setGeometry(p_.window->screen()->geometry());
}

bool FullScreenMode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == p_.window && event->type() == QEvent::WindowStateChange) {
    const bool full = p_.window->windowState() & Qt::WindowFullScreen;
    if (full == on_) return false;
    if (!full && WindowManagerRuns()) {
      // The window manager (or compositor) gives the window its earlier size and place
      // back. Sized to its fixed size by the game before that, it would land where Qt last
      // saw it, at the screen's corner, and under Wayland keep the screen's size: the
      // layout comes back once the manager has resized it.
      awaitingManager_.start();
    } else {
      awaitingManager_.stop();
      Apply(full);
    }
  } else if (watched == p_.window && event->type() == QEvent::Resize &&
             awaitingManager_.isActive() &&
             static_cast<QResizeEvent*>(event)->size() != p_.window->screen()->size()) {
    awaitingManager_.stop();
    LeaveAfterManager();
  } else if (watched == p_.client && event->type() == QEvent::Resize && on_) {
    FillClient();
  }
  return false;
}

void FullScreenMode::Apply(bool full) {
  on_ = full;
  leave_->setEnabled(full);
  QMainWindow& w = *p_.window;
  if (full) {
    w.menuBar()->hide();
    p_.helpBar->hide();
    w.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    for (QWidget* sized : {p_.client, p_.board, static_cast<QWidget*>(&w)}) {
      sized->setMinimumSize(0, 0);
      sized->setMaximumSize(kAnySize);
    }
    p_.boardFrame->setFrameStyle(QFrame::NoFrame);
    FillClient();
    return;
  }
  p_.boardFrame->setFrameStyle(layout::kBoardFrameStyle);
  p_.boardFrame->setGeometry(layout::kBoardFrame);
  p_.board->setFixedSize(layout::kBoardSize);
  p_.board->move(layout::kBoardInFrame);
  p_.client->setFixedSize(layout::kClientSize);
  p_.helpBar->show();
  w.menuBar()->show();
  w.layout()->setSizeConstraint(QLayout::SetFixedSize);
  w.layout()->activate();
  // Where F11 found it, measured without the frame, as the window is placed here; a
  // window manager, like after the desktop's own request, puts it back itself.
  if (normalGeometry_ && !WindowManagerRuns()) w.setGeometry(*normalGeometry_);
  normalGeometry_.reset();
}

void FullScreenMode::LeaveAfterManager() {
  if (on_ && !(p_.window->windowState() & Qt::WindowFullScreen)) Apply(false);
}

void FullScreenMode::FillClient() {
  p_.boardFrame->setGeometry(p_.client->rect());
  p_.board->setGeometry(p_.boardFrame->rect());
}

}  // namespace torvane
