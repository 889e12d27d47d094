// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStyle>

#include "game/texts.h"
#include "platform/web_links.h"
#include "platform/window_placement.h"
#include "render/sprite_store.h"
#include "ui/clickable_label.h"
#include "ui/full_screen_mode.h"
#include "ui/held_key_filter.h"
#include "ui/window_layout.h"

namespace torvane {
namespace {

// The frame loop starts on the first tick after the window has begun to process events.
constexpr int kFrameStartDelayMs = 50;
// Colours of the help bar's clickable labels: blue for pause and style, red for the leaderboard.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

}  // namespace

// Builds the fixed-size client, the help bar, the framed board and the menus, then hands them to
// the full-screen switch. BuildMenus must run before FullScreenMode is made, because that
// constructor copies the menus' actions onto the window so their shortcuts still work with the
// menu bar hidden.
MainWindow::MainWindow(Services services, QWidget* board) : s_(std::move(services)) {
  setWindowTitle(QString::fromUtf8(texts::kWindowTitle));
  setWindowIcon(s_.sprites.WindowIcon());
  // No maximize button and a fixed-size hint: the window keeps one size, and full screen is
  // reached only through FullScreenMode.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(s_.font);

  auto* client = new QWidget(this);
  client->setFixedSize(layout::kClientSize);
  // The client, not the board (NoFocus below), holds the keyboard focus for the window.
  client->setFocusPolicy(Qt::StrongFocus);
  setCentralWidget(client);

  QWidget* helpBar = BuildHelpBar();

  auto* frame = new QFrame(client);
  frame->setObjectName(QStringLiteral("MainBoardFrame"));
  frame->setFrameStyle(layout::kBoardFrameStyle);
  frame->setLineWidth(layout::kBoardFrameLine);
  frame->setGeometry(layout::kBoardFrame);
  // The board becomes a child of the frame, so its geometry is given in the frame's coordinates,
  // offset by kBoardInFrame.
  board->setParent(frame);
  board->setObjectName(QStringLiteral("MainBoard"));
  board->setGeometry(QRect(layout::kBoardInFrame, layout::kBoardSize));
  board->setFocusPolicy(Qt::NoFocus);
  // Raised so the board frame stacks above the help bar and any other child of the client wherever
  // they overlap.
  frame->raise();

  BuildMenus();
  new HeldKeyFilter(this);
  // SetFixedSize makes the window exactly as large as its contents need and not resizable;
  // FullScreenMode lifts this in full screen and restores it afterwards.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Owned by the window through its QObject parent, like the HeldKeyFilter above, so neither
  // pointer needs to be kept.
  new FullScreenMode({this, client, frame, board, helpBar});

  // Not started here: Form_Load starts it, and its first timeout stops it, so the frame loop is
  // entered once.
  frameStartTimer_.setInterval(kFrameStartDelayMs);
  frameStartTimer_.setTimerType(Qt::PreciseTimer);
  connect(&frameStartTimer_, &QTimer::timeout, this, &MainWindow::frameStartTimer_Timer);

  adjustSize();
  // Centred on the primary screen's free area, or on a 1024×768 rectangle without a screen; for
  // example, a 400×300 window on a 1024×768 area lands at (312, 234).
  const QRect screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  PlaceWindow(*this,
              QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen).topLeft());
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setFont(s_.font);
  QMenu* game = bar->addMenu(texts::Tr(texts::kMenuGame));
  game->setObjectName(QStringLiteral("mnuGame"));
  QAction* newGame = game->addAction(texts::Tr(texts::kMenuNewGame));
  newGame->setObjectName(QStringLiteral("mnuNewGame"));
  newGame->setShortcut(QKeySequence(Qt::Key_F2));
  newGame->setEnabled(false);
  AddItem(game, texts::Tr(texts::kMenuPause), QKeySequence(Qt::Key_F3), &MainWindow::mnuPause_Click)
      ->setObjectName(QStringLiteral("mnuPause"));
  AddItem(game, texts::Tr(texts::kMenuStyle), QKeySequence(Qt::Key_F5), &MainWindow::mnuStyle_Click)
      ->setObjectName(QStringLiteral("mnuStyle"));
  // Named so that AddGameMenuItem can insert new items above it.
  game->addSeparator()->setObjectName(QStringLiteral("mnuGameSeparator"));
  AddItem(game, texts::Tr(texts::kMenuExit), QKeySequence(Qt::CTRL | Qt::Key_X),
          &MainWindow::mnuExit_Click)
      ->setObjectName(QStringLiteral("mnuExit"));

  QMenu* help = bar->addMenu(texts::Tr(texts::kMenuHelpMain));
  help->setObjectName(QStringLiteral("mnuHelpMain"));
  AddItem(help, texts::Tr(texts::kMenuLeaderboard), QKeySequence(Qt::Key_F9),
          &MainWindow::mnuLeaderboard_Click)
      ->setObjectName(QStringLiteral("mnuLeaderboard"));
  AddItem(help, texts::Tr(texts::kMenuHelp), QKeySequence(Qt::Key_F1), &MainWindow::mnuHelp_Click)
      ->setObjectName(QStringLiteral("mnuHelp"));
  help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSeparator"));
  AddItem(help, texts::Tr(texts::kMenuHomepage), QKeySequence(), &MainWindow::mnuHomepage_Click)
      ->setObjectName(QStringLiteral("mnuHomepage"));
  AddItem(help, texts::Tr(texts::kMenuQuilletHome), QKeySequence(),
          &MainWindow::mnuQuilletHome_Click)
      ->setObjectName(QStringLiteral("mnuQuilletHome"));
  AddItem(help, texts::Tr(texts::kMenuQuilletBrowser), QKeySequence(),
          &MainWindow::mnuQuilletBrowser_Click)
      ->setObjectName(QStringLiteral("mnuQuilletBrowser"));

  // An open menu holds the game, as a modal box does, until no menu is open any more.
  // A menu left with Escape keeps the keyboard in the menu bar, where the arrow keys walk
  // the titles and Space opens a menu again; hand it back to the game. The bar takes the
  // focus only after the menu has hidden, and the window may not be active yet by then.
  for (QMenu* menu : {game, help}) {
    // An open menu holds frame delivery through the driver.
    connect(menu, &QMenu::aboutToShow, this, [this] { s_.driver.HoldFrames(true); });
    connect(menu, &QMenu::aboutToHide, this, [this] {
      // Deferred by one turn of the event loop: by then a menu the user has moved on to is the
      // active popup, so frames stay held while any menu still shows.
      QTimer::singleShot(0, this, [this] {
        s_.driver.HoldFrames(QApplication::activePopupWidget() != nullptr);
        if (focusWidget() == menuBar()) centralWidget()->setFocus();
      });
    });
  }
}

QAction* MainWindow::AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                             void (MainWindow::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setShortcut(shortcut);
  // WindowShortcut: the key works while any widget of this window has focus, not only while the
  // menu is open.
  action->setShortcutContext(Qt::WindowShortcut);
  action->setAutoRepeat(false);  // a held key runs its command once
  // Handler is a pointer to member, so this one helper can wire every item; the lambda calls it on
  // this window.
  connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  return action;
}

QWidget* MainWindow::BuildHelpBar() {
  // Child of the client and placed in client coordinates; FullScreenMode hides it in full screen
  // and shows it again afterwards.
  auto* bar = new QWidget(centralWidget());
  bar->setObjectName(QStringLiteral("picHelp"));
  bar->setGeometry(layout::kHelpBar);
  // Without autoFillBackground the palette's grey Window colour would not be painted behind the
  // labels.
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, layout::kHelpBarGrey);
  bar->setPalette(palette);

  auto* help = new QLabel(bar);
  help->setObjectName(QStringLiteral("lblHelp"));
  help->setTextFormat(Qt::PlainText);
  help->setText(texts::Tr(texts::kKeyHelp));
  help->setGeometry(layout::kKeyHelp);
  help->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette black = help->palette();
  // The key help is drawn in black whatever the style's text colour is.
  black.setColor(QPalette::WindowText, Qt::black);
  help->setPalette(black);

  AddLabel(bar, texts::Tr(texts::kPauseLabel), layout::kPauseLabel, kBlue,
           &MainWindow::lblPause_Click)
      ->setObjectName(QStringLiteral("lblPause"));
  AddLabel(bar, texts::Tr(texts::kStyleLabel), layout::kStyleLabel, kBlue,
           &MainWindow::lblStyle_Click)
      ->setObjectName(QStringLiteral("lblStyle"));
  ClickableLabel* leaderboardLabel =
      AddLabel(bar, texts::Tr(texts::kLeaderboardLabel), layout::kLeaderboardLabel, kRed,
               &MainWindow::lblLeaderboard_Click);
  leaderboardLabel->setObjectName(QStringLiteral("lblLeaderboard"));
  leaderboardLabel->setToolTip(texts::Tr(texts::kLeaderboardTip));
  return bar;
}

ClickableLabel* MainWindow::AddLabel(QWidget* bar, const QString& text, const QRect& geometry,
                                     const QColor& colour, void (MainWindow::*handler)()) {
  auto* label = new ClickableLabel(text, bar);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  // The hand cursor marks the label as clickable, like a link.
  label->setCursor(s_.sprites.HandCursor());
  connect(label, &ClickableLabel::clicked, this, [this, handler] { (this->*handler)(); });
  return label;
}

// Each hook is optional and skipped when empty. The game is started first; if acquireInstance is
// set and fails, false is returned before notifyStart, the frame timer or the score load run.
bool MainWindow::Form_Load() {
  s_.driver.StartGame();
  if (s_.acquireInstance && !s_.acquireInstance()) return false;
  if (s_.notifyStart) s_.notifyStart();
  frameStartTimer_.start();
  if (s_.loadScores) s_.loadScores();
  return true;
}

void MainWindow::frameStartTimer_Timer() {
  // Stopped at once: the timer only delays the first Enter by kFrameStartDelayMs.
  frameStartTimer_.stop();
  s_.driver.Enter();
}

void MainWindow::mnuPause_Click() {
  s_.driver.Run(Command::Pause);
}

void MainWindow::mnuStyle_Click() {
  s_.driver.Run(Command::Scene);
}

void MainWindow::mnuLeaderboard_Click() {
  // The window only announces the request; whoever connects to the signal shows the leaderboard.
  emit leaderboardRequested();
}

// Exit only asks through exitRequested; closeEvent takes the same path, so both ways out end
// alike.
void MainWindow::mnuExit_Click() {
  emit exitRequested();
}

void MainWindow::mnuHelp_Click() {
  s_.driver.Run(Command::Help);
}

void MainWindow::mnuHomepage_Click() {
  s_.links.Open(QUrl(QString::fromUtf8(links::kHomepage)));
}

void MainWindow::mnuQuilletHome_Click() {
  s_.links.Open(QUrl(QString::fromUtf8(links::kEntertainment)));
}

void MainWindow::mnuQuilletBrowser_Click() {
  s_.links.Open(QUrl(QString::fromUtf8(links::kBrowser)));
}

void MainWindow::AcceptDroppedFiles(const QString& suffix) {
  // An empty suffix turns drops off; any other suffix turns them on and filters the dropped files
  // by it.
  droppedSuffix_ = suffix;
  setAcceptDrops(!suffix.isEmpty());
}

// Shared by drag-enter, drag-move and drop, so a drag is accepted exactly when dropping it would
// yield at least one file.
QStringList MainWindow::TakeDrag(QDropEvent* event) const {
  QStringList files;
  const QMimeData* data = event->mimeData();
  // Only a copy: a move would have the dragging program delete what was dropped.
  if (!droppedSuffix_.isEmpty() && data && data->hasUrls() &&
      (event->possibleActions() & Qt::CopyAction)) {
    for (const QUrl& url : data->urls()) {
      // toLocalFile gives empty text for URLs that are not local files, such as web links, so
      // those are skipped.
      const QString path = url.toLocalFile();
      // Example: with suffix ".rec", "/tmp/A.REC" passes because the match ignores case, provided
      // it is an existing regular file; a directory named "x.rec" does not pass.
      if (!path.isEmpty() && path.endsWith(droppedSuffix_, Qt::CaseInsensitive) &&
          QFileInfo(path).isFile())
        files << path;
    }
  }
  // Ignoring the event tells the dragging program that the drop is refused when no file passed.
  if (files.isEmpty()) {
    event->ignore();
  } else {
    // Copy is set even when the source proposed a move, as the check above made sure copying is
    // allowed.
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
  return files;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  TakeDrag(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  TakeDrag(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
  // One fileDropped signal per accepted path, in the order the URLs arrived.
  for (const QString& path : TakeDrag(event)) emit fileDropped(path);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The close is never refused. Where the way out leaves the leaderboard window of a new
  // record open, this window goes and that one stays on its own: closing it saves and ends.
  mnuExit_Click();
  event->accept();
}

}  // namespace torvane
