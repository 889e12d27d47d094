// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/replay_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "game/texts.h"
#include "ui/replay_timeline.h"

namespace torvane {

// The children belong to this widget through their parent. The first row holds play, time, the
// timeline (stretch 1, so it takes the spare width) and the speed; the second row holds the
// caption and the end notice.
ReplayBar::ReplayBar(TimeText timeText, const QString& caption, QWidget* parent)
    : QWidget(parent),
      timeText_(std::move(timeText)),
      play_(new QToolButton(this)),
      time_(new QLabel(this)),
      timeline_(new ReplayTimeline(this)),
      speed_(new QLabel(this)),
      caption_(new QLabel(this)),
      notice_(new QLabel(this)) {
  setObjectName(QStringLiteral("ReplayBar"));
  play_->setObjectName(QStringLiteral("ReplayPlay"));
  // The button never takes keyboard focus, so clicking it leaves focus where it was.
  play_->setFocusPolicy(Qt::NoFocus);
  play_->setAutoRaise(true);
  time_->setObjectName(QStringLiteral("ReplayTime"));
  timeline_->setObjectName(QStringLiteral("ReplayTimeline"));
  speed_->setObjectName(QStringLiteral("ReplaySpeed"));
  caption_->setObjectName(QStringLiteral("ReplayCaption"));
  notice_->setObjectName(QStringLiteral("ReplayNotice"));
  // Captions and notices show their text as it is, never read as rich text.
  for (QLabel* label : {time_, speed_, caption_, notice_}) label->setTextFormat(Qt::PlainText);
  // The time changes every second: only a label of a fixed size, both ways, leaves the
  // bar's layout alone when its text changes.
  time_->setText(timeText_(5'999'000) + QStringLiteral(" / ") + timeText_(5'999'000));
  time_->setFixedSize(time_->sizeHint());
  const QFontMetrics metrics(time_->font());
  // Nor does a change of speed move the timeline.
  speed_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("0.5×")));
  speed_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caption_->setText(caption);
  // Ignored horizontally: a long caption is cut rather than widening the bar.
  caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  notice_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = notice_->font();
  bold.setBold(true);
  notice_->setFont(bold);

  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(4, 0, 4, 2);
  rows->setSpacing(0);
  auto* controls = new QHBoxLayout;
  controls->setSpacing(6);
  controls->addWidget(play_);
  controls->addWidget(time_);
  controls->addWidget(timeline_, 1);
  controls->addWidget(speed_);
  rows->addLayout(controls);
  auto* facts = new QHBoxLayout;
  facts->addWidget(caption_, 1);
  facts->addWidget(notice_);
  rows->addLayout(facts);

  connect(play_, &QToolButton::clicked, this, &ReplayBar::pauseToggled);
  connect(timeline_, &ReplayTimeline::seekRequested, this, &ReplayBar::seekToFractionRequested);
  // any_ is still false, so this sets every part from a default position; later calls change only
  // what differs.
  Show({});
}

// Only here is window_ set; a bar built by the constructor alone has a null window_, so its filter
// takes no keys.
ReplayBar* ReplayBar::AddTo(QMainWindow& window, TimeText timeText, const QString& caption) {
  // Above the board, which keeps its place at the foot of the window as in play.
  auto* strip = new QToolBar(&window);
  strip->setObjectName(QStringLiteral("ReplayToolBar"));
  strip->setMovable(false);
  strip->setFloatable(false);
  strip->setContextMenuPolicy(Qt::PreventContextMenu);
  auto* bar = new ReplayBar(std::move(timeText), caption, strip);
  // As wide as the window the board makes, never wider.
  bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  strip->addWidget(bar);
  window.addToolBar(Qt::TopToolBarArea, strip);
  bar->window_ = &window;
  // Filtering the whole application sees each key before the focused widget in the window does.
  qApp->installEventFilter(bar);
  return bar;
}

void ReplayBar::Show(const ReplayPosition& state) {
  const bool first = !any_;
  any_ = true;
  // The time text is rewritten only when a whole second changes: 4999 → 5001 ms rewrites it (4 →
  // 5), 5001 → 5999 ms does not.
  if (first || state.elapsedMs / 1000 != shown_.elapsedMs / 1000 ||
      state.totalMs / 1000 != shown_.totalMs / 1000)
    time_->setText(timeText_(state.elapsedMs) + QStringLiteral(" / ") + timeText_(state.totalMs));
  // The fraction is always passed on, since the timeline itself repaints only on a moved pixel. A
  // total of 0 gives 0 rather than a division by zero.
  timeline_->SetFraction(state.totalMs > 0 ? static_cast<double>(state.elapsedMs) /
                                                 static_cast<double>(state.totalMs)
                                           : 0.0);
  // Paused or ended both count as standing and show the Play icon; a running replay shows Pause.
  const bool standing = state.paused || state.ended;
  if (first || standing != (shown_.paused || shown_.ended))
    play_->setIcon(style()->standardIcon(standing ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
  if (first || state.speed != shown_.speed)
    speed_->setText(state.speed > 0 ? QString::number(state.speed) + QStringLiteral("×")
                                    : texts::Tr(texts::kReplaySpeedMax));
  if (first || state.ended != shown_.ended || state.gameOver != shown_.gameOver)
    notice_->setText(!state.ended     ? QString()
                     : state.gameOver ? texts::Tr(texts::kReplayEndedGameOver)
                                      : texts::Tr(texts::kReplayEnded));
  shown_ = state;
}

// Returning true swallows the key. Keys are taken only in the active window the bar was added to,
// while no popup such as an open menu is up, and without Ctrl, Alt or Meta, so the menus'
// shortcuts still work. Shift is not checked, so a "+" typed with Shift is taken.
bool ReplayBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !window_ || !window_->isActiveWindow()) return false;
  const auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window_ || QApplication::activePopupWidget()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return TakeKey(key->key(), key->isAutoRepeat());
}

// These four repeat while the key is held: each auto-repeat seeks another kJumpMs or steps another
// frame.
bool ReplayBar::TakeKey(int key, bool repeated) {
  switch (key) {
    case Qt::Key_Left:
      emit seekByRequested(-kJumpMs);
      return true;
    case Qt::Key_Right:
      emit seekByRequested(kJumpMs);
      return true;
    case Qt::Key_Comma:
      emit stepRequested(-1);
      return true;
    case Qt::Key_Period:
      emit stepRequested(1);
      return true;
    default:
      break;
  }
  // The rest run once however long the key is held.
  switch (key) {
    case Qt::Key_Home:
      // A repeat is still swallowed (true) but emits nothing.
      if (!repeated) emit seekToStartRequested();
      return true;
    case Qt::Key_End:
      if (!repeated) emit seekToEndRequested();
      return true;
    case Qt::Key_Space:
      if (!repeated) emit pauseToggled();
      return true;
    case Qt::Key_Minus:
      if (!repeated) emit slowerRequested();
      return true;
    case Qt::Key_Plus:
    // Equal is taken with Plus so the key that carries "+" works without Shift on keyboards where
    // the two share a key.
    case Qt::Key_Equal:
      if (!repeated) emit fasterRequested();
      return true;
    default:
      return false;
  }
}

}  // namespace torvane
