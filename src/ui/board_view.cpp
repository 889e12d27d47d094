#include "ui/board_view.h"

#include <QPainter>

#include "render/board_renderer.h"

namespace torvane {

BoardView::BoardView(BoardRenderer& renderer, const World& world, QWidget* parent)
    : QWidget(parent), renderer_(renderer), world_(world) {
  setFixedSize(kBoardWidth, kBoardHeight);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::PaintFrame() {
  renderer_.PaintBoard(world_);
  update();
}

void BoardView::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  // Work in whole device pixels: at a fractional scale the widget may start between two.
  const QTransform toDevice = p.deviceTransform();
  const QRect device = SharpScaler::Cover(toDevice.mapRect(QRectF(rect())));
  p.setWorldTransform(toDevice.inverted());
  const QImage& board = renderer_.MainBoard();
  const QRect shown = SharpScaler::Fit(board.size(), device);
  if (shown != device) p.fillRect(device, Qt::black);
  scaler_.Draw(p, board, shown);
}

}  // namespace torvane
