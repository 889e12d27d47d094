// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/clickable_label.h"

#include <QMouseEvent>

namespace torvane {

// Example: a left press followed by dragging off the label and releasing elsewhere sends no
// clicked(), since only the release position is checked.
ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  // Set before the text, so a string holding tags or entities shows exactly as typed.
  setTextFormat(Qt::PlainText);
  setText(text);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace torvane
