// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace torvane {

// The replay's timeline: how far into the game the replay is, as a filled groove; a click
// or a drag anywhere on it asks for that point.
class ReplayTimeline : public QWidget {
  Q_OBJECT
 public:
  explicit ReplayTimeline(QWidget* parent = nullptr);

  // How far in, from 0 to 1; repaints only when the filled part moves by a pixel.
  void SetFraction(double fraction);
  QSize sizeHint() const override;

 signals:
  void seekRequested(double fraction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QRect Groove() const;
  int FilledWidth(double fraction) const;
  void Request(int x);

  double fraction_ = 0;
};

}  // namespace torvane
