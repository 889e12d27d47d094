#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <array>
#include <vector>

#include "game/world.h"

namespace torvane {

// Every sprite pair of the game; a pair is a picture and a mask of the same size.
enum class Sprite {
  Ship,    // PicShip, bow to the left (Facing 1)
  Ship2,   // PicShip2, mirror of Ship
  Sub1,    // PicSub1, moving left (Dir 1)
  Sub2,    // PicSub2, mirror of Sub1
  Crash1,  // PicCrash1, wreck of a submarine moving left
  Crash2,  // PicCrash2, mirror of Crash1
  Plane1,  // PicPlane1, nose to the left (Dir 1)
  Plane2,  // PicPlane2, mirror of Plane1
  Mine,    // PicMine, the 6 x 6 depth charge
  Exp,     // PicExp 0..3, explosion stages
  Zindel,  // PicZindel 0..2, the hidden creature's frames
};
// Zindel is the last of Sprite.
inline constexpr int kSpriteKinds = static_cast<int>(Sprite::Zindel) + 1;

// The pictures the game carries inside itself (Qt resources), loaded once at start.
// Pictures and masks are QImage::Format_RGB32; masks are pure black (opaque) on pure
// white, pictures pure black wherever the mask is white.
class SpriteStore {
 public:
  SpriteStore();

  const QImage& Picture(Sprite s, int index = 0) const;
  const QImage& Mask(Sprite s, int index = 0) const;
  int Frames(Sprite s) const;
  // Scene 0..5, 406 x 362; sky in rows 0..118, sea from row 119.
  const QImage& Scene(int index) const;

  // The window icon (in every size of kIconSizes) and the hand pointer (hot spot 12, 1).
  QIcon WindowIcon() const;
  QCursor HandCursor() const;
  static constexpr int kHandHotX = 12;
  static constexpr int kHandHotY = 1;

 private:
  struct Pair {
    std::vector<QImage> pictures;
    std::vector<QImage> masks;
  };
  std::array<Pair, kSpriteKinds> pairs_;
  std::array<QImage, kSceneCount> scenes_;
  std::vector<QImage> icons_;  // one per size of kIconSizes
  QImage hand_;
};

}  // namespace torvane
