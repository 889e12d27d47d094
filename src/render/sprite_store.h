// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <array>
#include <vector>

#include "game/world.h"
#include "sprite_list.h"

namespace torvane {

static_assert(kSpriteFiles[static_cast<size_t>(Sprite::Exp)].pictures == kExplosionStages);

// The pictures the game carries inside itself (Qt resources), loaded once at start.
// Pictures and masks are QImage::Format_RGB32; masks are pure black (opaque) on pure
// white, pictures pure black wherever the mask is white.
class SpriteStore {
 public:
  SpriteStore();

  const QImage& Picture(Sprite s, int index = 0) const;
  const QImage& Mask(Sprite s, int index = 0) const;
  int Frames(Sprite s) const;
  // Scene 0..5, the board's size; sky above row kSeaTop, sea from it down.
  const QImage& Scene(int index) const;
  static constexpr int kSeaTop = 119;

  // The window icon (in every size of kIconSizes) and the hand pointer (hot spot 12, 1).
  QIcon WindowIcon() const;
  QCursor HandCursor() const;
  static constexpr int kHandHotX = 12;
  static constexpr int kHandHotY = 1;

 private:
  struct KindImages {
    std::vector<QImage> pictures;
    std::vector<QImage> masks;
  };
  std::array<KindImages, kSpriteKinds> kinds_;
  std::array<QImage, kSceneCount> scenes_;
  std::vector<QImage> icons_;  // one per size of kIconSizes
  QImage hand_;
};

}  // namespace torvane
