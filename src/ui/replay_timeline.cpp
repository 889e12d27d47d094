// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/replay_timeline.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace torvane {
namespace {

// The groove is inset by half a knob on each side, so the knob stays inside the widget at 0 and at
// 1.
constexpr int kGrooveHeight = 6;
constexpr int kKnobWidth = 4;

}  // namespace

ReplayTimeline::ReplayTimeline(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

QSize ReplayTimeline::sizeHint() const {
  return {160, 18};
}

QRect ReplayTimeline::Groove() const {
  // Never narrower than 1 pixel, so Request never divides by zero. A widget 164 wide gives a
  // groove starting at x 2 and 160 wide.
  return {kKnobWidth / 2, (height() - kGrooveHeight) / 2, std::max(1, width() - kKnobWidth),
          kGrooveHeight};
}

int ReplayTimeline::FilledWidth(double fraction) const {
  // Clamped to 0..1 and rounded to whole pixels: 0.5 of a 160-pixel groove fills 80.
  return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * Groove().width()));
}

void ReplayTimeline::SetFraction(double fraction) {
  // Compared in pixels, so a change too small to see causes no repaint.
  const bool moved = FilledWidth(fraction) != FilledWidth(fraction_);
  fraction_ = fraction;
  if (moved) update();
}

void ReplayTimeline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect groove = Groove();
  p.fillRect(groove, palette().color(QPalette::Mid));
  const int filled = FilledWidth(fraction_);
  p.fillRect(QRect(groove.left(), groove.top(), filled, groove.height()),
             palette().color(QPalette::Highlight));
  // The knob is centred on the end of the fill and runs the full height less a pixel at top and
  // bottom.
  p.fillRect(QRect(groove.left() + filled - kKnobWidth / 2, 1, kKnobWidth, height() - 2),
             palette().color(QPalette::Dark));
}

void ReplayTimeline::Request(int x) {
  const QRect groove = Groove();
  // x is clamped to the groove: a click left of it asks for 0, right of it for 1.
  emit seekRequested(static_cast<double>(std::clamp(x - groove.left(), 0, groove.width())) /
                     groove.width());
}

void ReplayTimeline::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Request(event->position().toPoint().x());
}

void ReplayTimeline::mouseMoveEvent(QMouseEvent* event) {
  // buttons() is what is held during the move, so dragging with the left button keeps seeking.
  if (event->buttons() & Qt::LeftButton) Request(event->position().toPoint().x());
}

}  // namespace torvane
