#pragma once

#include <QWidget>

#include "game/seams.h"
#include "game/world.h"

namespace torvane {

class BoardRenderer;

// Shows the renderer's finished board, 406 x 362 logical pixels, whole each frame. On a
// scaled display every board pixel becomes a square of whole device pixels, unsmoothed.
// It never takes the keyboard: the main window keeps the game's keys.
class BoardView : public QWidget, public BoardPainter {
  Q_OBJECT
 public:
  BoardView(BoardRenderer& renderer, const World& world, QWidget* parent = nullptr);

  // Renders the frame and schedules its repaint.
  void PaintFrame() override;

  // Device pixels per board pixel for a display's pixel ratio: the largest whole number
  // that still fits the board into the widget (at least 1).
  static int WholeScale(qreal devicePixelRatio);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BoardRenderer& renderer_;
  const World& world_;
};

}  // namespace torvane
