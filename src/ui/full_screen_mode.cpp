#include "ui/full_screen_mode.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace torvane {
namespace {

// The window's own layout, as the main window builds it.
const QSize kClientSize(406, 380);
const QSize kBoardSize(406, 362);
const QRect kFrameGeometry(-2, -2, 410, 366);
const QPoint kBoardInFrame(2, 2);
constexpr int kFrameStyle = QFrame::Panel | QFrame::Sunken;
const QSize kAnySize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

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
  p_.window->installEventFilter(this);
  p_.client->installEventFilter(this);
}

void FullScreenMode::Toggle() {
  if (on_) {
    p_.window->showNormal();  // its state change brings the window's layout back
    if (on_) Apply(false);
    return;
  }
  // The fixed size goes first: a window manager refuses full screen to a window that says
  // it cannot change its size.
  normalPos_ = p_.window->pos();
  Apply(true);
  p_.window->showFullScreen();
  // Without a window manager nobody else gives the window the screen.
  p_.window->setGeometry(p_.window->screen()->geometry());
}

bool FullScreenMode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == p_.window && event->type() == QEvent::WindowStateChange) {
    const bool full = p_.window->windowState() & Qt::WindowFullScreen;
    if (full != on_) Apply(full);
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
  p_.boardFrame->setFrameStyle(kFrameStyle);
  p_.boardFrame->setGeometry(kFrameGeometry);
  p_.board->setFixedSize(kBoardSize);
  p_.board->move(kBoardInFrame);
  p_.client->setFixedSize(kClientSize);
  p_.helpBar->show();
  w.menuBar()->show();
  w.layout()->setSizeConstraint(QLayout::SetFixedSize);
  w.layout()->activate();
  // Where F11 found it; after the desktop's own request the desktop puts it back.
  if (normalPos_) w.move(*normalPos_);
  normalPos_.reset();
}

void FullScreenMode::FillClient() {
  p_.boardFrame->setGeometry(p_.client->rect());
  p_.board->setGeometry(p_.boardFrame->rect());
}

}  // namespace torvane
