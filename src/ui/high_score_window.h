// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "game/seams.h"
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
// record stays on screen, usable, when the main window has been closed. Its close label
// (and any other close) asks the way out, through closeRequested(), what to do.
class HighScoreWindow : public QWidget, public LeaderboardView {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 198;
  static constexpr int kClientHeight = 350;
  static constexpr int kBorder = 1;
  // The labels' places in the client area.
  static constexpr QRect kScoreText{16, 24, 165, 301};
  static constexpr QRect kTitle{4, 0, 193, 17};
  static constexpr QRect kCloseLabel{4, 332, 191, 13};

  // owner: the main window; font: the main window's font (Tahoma 8.25 pt with fallbacks).
  HighScoreWindow(QWidget* owner, const World& w, const SpriteStore& sprites, const QFont& font);

  // Shows the window over its owner without waiting for it; the pause is left alone.
  void ShowLeaderboard() override;
  // Hides the window; the keys belong to the game again.
  void HideLeaderboard() override;

  // Form_Activate: rebuilds the score text.
  void Form_Activate();
  // The close label.
  void lblClose_Click() { emit closeRequested(); }

  // Where the game behind an entry is kept, or empty: an entry with a kept game offers
  // "Watch this game" on a right click on its lines.
  void SetReplayFinder(std::function<QString(const ScoreRec&)> replayOf) {
    replayOf_ = std::move(replayOf);
  }
  // The online leaderboard's items in the same menu, anywhere on the score text: "Compete
  // online…", or once `joined` says so, the online leaderboard's page and leaving it.
  void SetOnlineMenu(std::function<bool()> joined) { joined_ = std::move(joined); }
  // The entry (1 to 10) whose lines hold the point `at` of the score text, or 0.
  int EntryAt(const QPoint& at) const;

 signals:
  void closeRequested();
  // "Watch this game" was chosen for the game kept at `path`.
  void watchRequested(const QString& path);
  // The online leaderboard's items of the menu.
  void competeOnlineRequested();
  void onlineBoardRequested();
  void leaveOnlineRequested();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void StandAlone();
  void lblScore_ContextMenu(const QPoint& at);

  QWidget* owner_;
  const World& w_;
  QWidget* client_ = nullptr;
  QLabel* lblScore_ = nullptr;
  std::function<QString(const ScoreRec&)> replayOf_;
  std::function<bool()> joined_;
};

}  // namespace torvane
