#pragma once

#include <QWidget>

#include "game/seams.h"
#include "game/world.h"
#include "render/sharp_scaler.h"

namespace torvane {

class BoardRenderer;

// Shows the renderer's finished board, whole each frame, as large as fits with its
// proportions kept, centred on black: 406 x 362 logical pixels in the window, the whole
// screen in full screen. At any display scale the board's pixels stay sharp.
// It never takes the keyboard: the main window keeps the game's keys.
class BoardView : public QWidget, public BoardPainter {
  Q_OBJECT
 public:
  BoardView(BoardRenderer& renderer, const World& world, QWidget* parent = nullptr);

  // Renders the frame and schedules its repaint.
  void PaintFrame() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BoardRenderer& renderer_;
  const World& world_;
  SharpScaler scaler_;
  QImage shown_;  // the board in device pixels, as last painted: kept from frame to frame
};

}  // namespace torvane
