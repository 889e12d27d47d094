// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "game/window_driver.h"

class QAction;
class QFrame;
class QDropEvent;

namespace torvane {

class ClickableLabel;
class LinkOpener;
class SpriteStore;

// The game's main window: the board, the key-help bar and the menus. It hands the
// player's commands to what it shows (a game played, through GameCommands, or a replay)
// and decides nothing itself; the commands that lead to the leaderboard and the way out go
// out as signals.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // What the window needs from the rest of the program.
  struct Services {
    WindowDriver& driver;
    const SpriteStore& sprites;
    LinkOpener& links;
    QFont font;
    // Start-up: false when another copy already runs (this one then ends unseen).
    std::function<bool()> acquireInstance;
    std::function<void()> notifyStart;
    std::function<void()> loadScores;
  };

  MainWindow(Services services, QWidget* board);

  // Sets the starting state and starts the timer that enters the frame loop; false means:
  // end now, unseen.
  bool Form_Load();

  // Handlers, named after their control and event. A label of the key-help bar does what
  // its menu item does: its handler is the item's.
  void frameStartTimer_Timer();
  void mnuPause_Click();
  void lblPause_Click() { mnuPause_Click(); }
  void mnuStyle_Click();
  void lblStyle_Click() { mnuStyle_Click(); }
  void mnuLeaderboard_Click();
  void lblLeaderboard_Click() { mnuLeaderboard_Click(); }
  void mnuExit_Click();
  void mnuHelp_Click();
  void mnuHomepage_Click();
  void mnuQuilletHome_Click();
  void mnuQuilletBrowser_Click();

  // Takes files whose names end in `suffix` (in any case) dropped on the window and hands
  // each on as fileDropped; anything else dropped is refused. Until then nothing is taken.
  void AcceptDroppedFiles(const QString& suffix);

  // Read by the tests: whether Form_Load started the frame loop is seen nowhere else.
  QTimer& FrameStartTimer() { return frameStartTimer_; }

 signals:
  // The leaderboard command during play.
  void leaderboardRequested();
  // The exit command, Ctrl+X or the window's close.
  void exitRequested();
  // A file of the kind the window takes, dropped on it.
  void fileDropped(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildHelpBar();
  QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                   void (MainWindow::*handler)());
  // The local files of a drag or a drop that the window takes, if it may copy them; the
  // event is accepted as a copy when there are any, and ignored when there are none.
  QStringList TakeDrag(QDropEvent* event) const;
  ClickableLabel* AddLabel(QWidget* bar, const QString& text, const QRect& geometry,
                           const QColor& colour, void (MainWindow::*handler)());

  Services s_;
  QTimer frameStartTimer_;
  QString droppedSuffix_;
};

}  // namespace torvane
