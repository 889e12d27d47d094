// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "game/frame_loop.h"
#include "game/world.h"
#include "render/sprite_store.h"

// The yardstick of the CPU measurement: a plain Qt window of the board's size that
// repaints one cached picture (the first scene) every kFramePeriodMs, as often as the game
// draws a frame, and does nothing else. Its title, by which the measurement finds it, is
// the first argument.

namespace {

class ReferenceView : public QWidget {
 public:
  explicit ReferenceView(const QImage& picture) : picture_(picture) {
    setFixedSize(torvane::kBoardWidth, torvane::kBoardHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.callOnTimeout(this, qOverload<>(&QWidget::update));
    timer_.start(torvane::FrameLoop::kFramePeriodMs);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(rect(), picture_); }

 private:
  QImage picture_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const torvane::SpriteStore sprites;
  ReferenceView view(sprites.Scene(0).convertToFormat(QImage::Format_RGB32));
  view.setWindowTitle(QApplication::arguments().value(1));
  view.show();
  return QApplication::exec();
}
