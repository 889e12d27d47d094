// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/board_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "render/board_renderer.h"

namespace torvane {
BoardView::BoardView(BoardRenderer& renderer, const World& world, QWidget* parent)
    : QWidget(parent), renderer_(renderer), world_(world) {
  setFixedSize(kBoardWidth, kBoardHeight);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  repaint_.reserve(kBoardHeight);  // more than the renderer ever notes
}

void BoardView::PaintFrame() {
  renderer_.PaintBoard(world_);
  repaint_.clear();
  if (!painted_) {  // where the board lands on the device is known from the first paint on
    repaint_.push_back(rect());
    update();
    return;
  }
  // The smooth reduction reads a board pixel's neighbours too: the scaler's reach covers
  // every device pixel that reads a changed one. Qt rounds a logical rectangle's edges to
  // device pixels, so the logical rectangle covers that reach whole.
  QRegion region;
  for (const QRect& piece : renderer_.Changed()) {
    const QRect device = scaler_.Reach(piece);
    if (device.isEmpty()) continue;
    const QRect logical = toLogical_.mapRect(QRectF(device)).toAlignedRect() & rect();
    if (logical.isEmpty()) continue;
    repaint_.push_back(logical);
    region += logical;
  }
  // Painted now, in one pass, rather than posted to the next poll: a posted repaint costs
  // the event loop a wake-up of its own on every frame.
  if (!region.isEmpty()) repaint(region);
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Work in whole device pixels: at a fractional scale the widget may start between two.
  const QTransform toDevice = p.deviceTransform();
  const QRect device = SharpScaler::Cover(toDevice.mapRect(QRectF(rect())));
  p.setWorldTransform(toDevice.inverted());
  const QImage& board = renderer_.MainBoard();
  const QRect shown = SharpScaler::Fit(board.size(), device);
  if (painted_ && shown != scaler_.Target() &&
      !QRegion(rect()).subtracted(event->region()).isEmpty()) {
    update();  // the board moved on the device: what is not painted now is out of date
  }
  scaler_.Prepare(board.size(), shown);
  painted_ = true;
  toLogical_ = toDevice.inverted();
  const bool pixelForPixel = shown.size() == board.size();
  if (!pixelForPixel && shown_.size() != shown.size())
    shown_ = QImage(shown.size(), QImage::Format_RGB32);
  for (const QRect& logical : event->region()) {
    const QRect area = SharpScaler::Cover(toDevice.mapRect(QRectF(logical))) & device;
    if (!shown.contains(area)) p.fillRect(area, Qt::black);
    const QRect part = area & shown;
    if (part.isEmpty()) continue;
    if (pixelForPixel) {
      p.drawImage(part.topLeft(), board, part.translated(-shown.topLeft()));
    } else {
      scaler_.Scale(board, part, shown_);
      p.drawImage(part.topLeft(), shown_, part.translated(-shown.topLeft()));
    }
  }
}

}  // namespace torvane
