#include "ui/board_view.h"

#include <QPaintEvent>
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

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Work in whole device pixels: at a fractional scale the widget may start between two.
  const QTransform toDevice = p.deviceTransform();
  const QRect device = SharpScaler::Cover(toDevice.mapRect(QRectF(rect())));
  p.setWorldTransform(toDevice.inverted());
  const QImage& board = renderer_.MainBoard();
  const QRect shown = SharpScaler::Fit(board.size(), device);
  scaler_.Prepare(board.size(), shown);
  if (shown_.size() != shown.size()) shown_ = QImage(shown.size(), QImage::Format_RGB32);
  for (const QRect& logical : event->region()) {
    const QRect area = SharpScaler::Cover(toDevice.mapRect(QRectF(logical))) & device;
    if (!shown.contains(area)) p.fillRect(area, Qt::black);
    const QRect part = area & shown;
    if (part.isEmpty()) continue;
    if (shown.size() == board.size()) {  // pixel for pixel: straight from the board
      p.drawImage(part.topLeft(), board, part.translated(-shown.topLeft()));
      continue;
    }
    scaler_.Scale(board, part, shown_);
    p.drawImage(part.topLeft(), shown_, part.translated(-shown.topLeft()));
  }
}

}  // namespace torvane
