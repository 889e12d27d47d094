// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTransform>
#include <QWidget>
#include <vector>

#include "game/seams.h"
#include "game/world.h"
#include "render/sharp_scaler.h"

namespace torvane {

class BoardRenderer;

// Shows the renderer's finished board, as large as fits with its proportions kept,
// centred on black: 406 x 362 logical pixels in the window, the whole screen in full
// screen. At any display scale the board's pixels stay sharp.
//
// Each frame repaints only the device pixels that read a part of the board that changed,
// and scales only those; a frame where nothing moved repaints nothing. The screen then
// shows, pixel for pixel, what a whole repaint would.
// It never takes the keyboard: the main window keeps the game's keys.
class BoardView : public QWidget, public BoardPainter {
  Q_OBJECT
 public:
  BoardView(BoardRenderer& renderer, const World& world, QWidget* parent = nullptr);

  // Renders the frame and repaints what changed, at once.
  void PaintFrame() override;

  // What the last frame asked Qt to repaint, in the widget's own pixels; read by the tests,
  // since Qt merges and clips the requests before a paint event shows them.
  const std::vector<QRect>& LastRepaint() const { return repaint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BoardRenderer& renderer_;
  const World& world_;
  SharpScaler scaler_;
  QImage shown_;  // the board in device pixels, as last painted: kept from frame to frame
  // Where the last paint put the widget on the device; none before the first paint.
  bool painted_ = false;
  QTransform toLogical_;
  std::vector<QRect> repaint_;
};

}  // namespace torvane
