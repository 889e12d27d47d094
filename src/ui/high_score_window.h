#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "game/exit_path.h"
#include "game/world.h"

class QLabel;

namespace torvane {

class SpriteStore;

// The text of the leaderboard: for each entry "i: Name" and "分数: Points   日期: Date",
// every line ending in CR LF.
QString BuildScoreText(const ScoreTable& scores);

// frmHigh: the small borderless window that shows the leaderboard. Created once, then
// only hidden and shown; its text is rebuilt from the table every time it is activated.
// It opens over the main window, its owner, but is no child of it: the window of a new
// record stays on screen, usable, when the main window has been closed.
class HighScoreWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 198;
  static constexpr int kClientHeight = 350;
  static constexpr int kBorder = 1;

  // owner: the main window; font: the main window's font (Tahoma 8.25 pt with fallbacks).
  HighScoreWindow(QWidget* owner, World& w, ExitPath& exit, const SpriteStore& sprites,
                  const QFont& font);

  // mnuLeaderboard_Click: shows the window over its owner, then pauses the game.
  void ShowDuringPlay();
  // Shows the window over its owner without waiting for it; the pause is left alone.
  void ShowLeaderboard();

  // Form_Activate: rebuilds the score text.
  void Form_Activate();
  // The close label: on the way out saves and ends, during play hides and resumes.
  void lblClose_Click();

  // The client area, 198 x 350, inside the one-pixel border.
  QWidget* ClientArea() const { return client_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void StandAlone();

  QWidget* owner_;
  World& w_;
  ExitPath& exit_;
  QWidget* client_ = nullptr;
  QLabel* lblScore_ = nullptr;
};

}  // namespace torvane
