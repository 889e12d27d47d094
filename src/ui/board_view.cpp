#include "ui/board_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "render/board_renderer.h"

namespace torvane {
namespace {

// Ratios such as 1.9999 from a rounded screen scale count as whole.
constexpr qreal kRatioSlack = 0.01;

}  // namespace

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

int BoardView::WholeScale(qreal devicePixelRatio) {
  return std::max(1, static_cast<int>(std::floor(devicePixelRatio + kRatioSlack)));
}

void BoardView::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QImage& board = renderer_.MainBoard();
  const qreal ratio = p.device()->devicePixelRatioF();
  const int scale = WholeScale(ratio);
  if (ratio < 1.0 || std::abs(ratio - scale) < kRatioSlack) {
    p.drawImage(rect(), board);
    return;
  }
  // A fractional ratio: place the board in device pixels, centred, with a dark margin.
  p.fillRect(rect(), Qt::black);
  p.scale(1.0 / ratio, 1.0 / ratio);
  const int deviceWidth = static_cast<int>(std::lround(width() * ratio));
  const int deviceHeight = static_cast<int>(std::lround(height() * ratio));
  const QSize shown(board.width() * scale, board.height() * scale);
  p.drawImage(
      QRect(QPoint((deviceWidth - shown.width()) / 2, (deviceHeight - shown.height()) / 2), shown),
      board);
}

}  // namespace torvane
