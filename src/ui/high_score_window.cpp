// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/high_score_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QWindow>

#include "game/texts.h"
#include "platform/window_placement.h"
#include "render/sprite_store.h"
#include "ui/clickable_label.h"

namespace torvane {

namespace {

// The layout of the client area, in its own coordinates.
constexpr QRect kScoreFrame(12, 20, 173, 309);  // including its one-pixel outline
constexpr double kTitlePointSize = 11.25;

// The picture of scene 0 from the top-left corner, and the frame around the score text.
class SceneBackdrop : public QWidget {
 public:
  SceneBackdrop(const QImage& background, QWidget* parent)
      : QWidget(parent), background_(background) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, background_);
    // The frame round the score text; a one-pixel pen draws a rectangle one pixel larger.
    p.setPen(QPen(palette().color(QPalette::WindowText), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kScoreFrame.adjusted(0, 0, -1, -1));
  }

 private:
  QImage background_;
};

QLabel* MakeLabel(QLabel* label, const QRect& geometry, Qt::Alignment alignment) {
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(geometry);
  label->setAlignment(alignment | Qt::AlignTop);
  // Labels write in the button-text colour.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
  label->setPalette(palette);
  return label;
}

}  // namespace

QString BuildScoreText(const ScoreTable& scores) {
  QString text;
  for (int i = 1; i <= ScoreTable::kLast; ++i) {
    const ScoreRec& entry = scores[i];
    text += texts::Tr(texts::kLeaderboardEntry)
                .arg(QString::number(i), entry.Name, QString::number(entry.Points), entry.Date);
  }
  return text;
}

HighScoreWindow::HighScoreWindow(QWidget* owner, const World& w, const SpriteStore& sprites,
                                 const QFont& font)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), owner_(owner), w_(w) {
  setObjectName(QStringLiteral("frmHigh"));
  // No frame shows it; task lists and window switchers do once it stands alone.
  setWindowTitle(texts::Tr(texts::kLeaderboardTitle));
  setFont(font);
  setFixedSize(kClientWidth + 2 * kBorder, kClientHeight + 2 * kBorder);

  client_ = new SceneBackdrop(sprites.Scene(0), this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setGeometry(kBorder, kBorder, kClientWidth, kClientHeight);

  lblScore_ = MakeLabel(new QLabel(client_), kScoreText, Qt::AlignLeft);
  lblScore_->setObjectName(QStringLiteral("lblScore"));
  lblScore_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lblScore_, &QLabel::customContextMenuRequested, this,
          &HighScoreWindow::lblScore_ContextMenu);

  QFont titleFont = font;
  titleFont.setPointSizeF(kTitlePointSize);
  titleFont.setBold(true);
  QLabel* title =
      MakeLabel(new QLabel(texts::Tr(texts::kLeaderboardTitle), client_), kTitle, Qt::AlignHCenter);
  title->setObjectName(QStringLiteral("lblTitle"));
  title->setFont(titleFont);

  auto* close = new ClickableLabel(texts::Tr(texts::kLeaderboardClose), client_);
  MakeLabel(close, kCloseLabel, Qt::AlignHCenter);
  close->setObjectName(QStringLiteral("lblClose"));
  close->setCursor(sprites.HandCursor());
  connect(close, &ClickableLabel::clicked, this, &HighScoreWindow::lblClose_Click);

  Form_Activate();
  if (owner_) owner_->installEventFilter(this);
}

void HighScoreWindow::ShowLeaderboard() {
  if (!isVisible() && owner_ && owner_->isVisible()) {
    PlaceWindow(*this, owner_->frameGeometry().center() - rect().center());
    // Kept over its owner by the window system, yet no child of it: it is neither hidden
    // nor destroyed with the main window.
    create();
    windowHandle()->setTransientParent(owner_->windowHandle());
  }
  show();
  raise();
  activateWindow();
}

void HighScoreWindow::Form_Activate() {
  // The label breaks lines at "\n"; the CR of each line ending would show as a glyph.
  lblScore_->setText(BuildScoreText(w_.Scores).remove(QLatin1Char('\r')));
}

int HighScoreWindow::EntryAt(const QPoint& at) const {
  // Two lines an entry, from the label's top.
  const int line = at.y() / QFontMetrics(lblScore_->font()).lineSpacing();
  const int entry = at.y() < 0 ? 0 : line / 2 + 1;
  return entry >= 1 && entry <= ScoreTable::kLast ? entry : 0;
}

void HighScoreWindow::lblScore_ContextMenu(const QPoint& at) {
  const int entry = EntryAt(at);
  const QString path = entry != 0 && replayOf_ ? replayOf_(w_.Scores[entry]) : QString();
  if (path.isEmpty() && !joined_) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("mnuEntry"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [menu](const char* text, const char* name) {
    QAction* action = menu->addAction(texts::Tr(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  if (!path.isEmpty())
    connect(add(texts::kWatchThisGame, "mnuWatchThisGame"), &QAction::triggered, this,
            [this, path] { emit watchRequested(path); });
  if (joined_) {
    if (!path.isEmpty()) menu->addSeparator();
    if (joined_()) {
      connect(add(texts::kOnlineLeaderboard, "mnuOnlineLeaderboard"), &QAction::triggered, this,
              &HighScoreWindow::onlineBoardRequested);
      connect(add(texts::kLeaveOnline, "mnuLeaveOnline"), &QAction::triggered, this,
              &HighScoreWindow::leaveOnlineRequested);
    } else {
      connect(add(texts::kCompeteOnline, "mnuCompeteOnline"), &QAction::triggered, this,
              &HighScoreWindow::competeOnlineRequested);
    }
  }
  menu->popup(lblScore_->mapToGlobal(at));
}

void HighScoreWindow::HideLeaderboard() {
  hide();
  // The keys belong to the game again, also where no window manager hands the focus back.
  if (owner_) owner_->activateWindow();
}

void HighScoreWindow::StandAlone() {
  // A tool window of a window that has gone is easily lost behind others: it becomes a
  // window of its own, listed by task bars and switchers, frameless as before.
  const QPoint at = pos();
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);  // hides it
  if (windowHandle()) windowHandle()->setTransientParent(nullptr);
  PlaceWindow(*this, at);
  show();
  raise();
  activateWindow();
}

bool HighScoreWindow::eventFilter(QObject* watched, QEvent* event) {
  // The main window closed on the way out while this window shows the new record.
  if (watched == owner_ && event->type() == QEvent::Hide && !event->spontaneous() &&
      w_.ExitPending && isVisible()) {
    StandAlone();
  }
  return false;
}

bool HighScoreWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

void HighScoreWindow::showEvent(QShowEvent* event) {
  // Showing activates the window, but not every window system hands it the focus.
  Form_Activate();
  QWidget::showEvent(event);
}

void HighScoreWindow::closeEvent(QCloseEvent* event) {
  // However the shown window is closed (the system's close key, say), it does what the
  // close label does, so the way out always saves and the game never stays paused behind it.
  if (!isVisible()) {
    QWidget::closeEvent(event);
    return;
  }
  event->ignore();
  lblClose_Click();
}

void HighScoreWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::Shadow), 0));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace torvane
