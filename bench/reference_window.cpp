#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "game/world.h"
#include "render/sprite_store.h"

// The yardstick of the CPU measurement: a plain Qt window of the board's size that
// repaints one cached picture (the first scene) every 29 ms, as often as the game draws
// a frame, and does nothing else.

namespace {

class ReferenceView : public QWidget {
 public:
  explicit ReferenceView(const QImage& picture) : picture_(picture) {
    setFixedSize(torvane::kBoardWidth, torvane::kBoardHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Torvane reference window"));
    timer_.callOnTimeout(this, qOverload<>(&QWidget::update));
    timer_.start(29);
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
  view.show();
  return QApplication::exec();
}
