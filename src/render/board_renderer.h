// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

#include "game/seams.h"
#include "game/texts.h"
#include "game/world.h"
#include "render/sprite_store.h"

namespace torvane {

// The ammunition icons sit on the first status line, right of its label, one every
// kAmmoIconStep pixels.
inline constexpr int kAmmoIconX = 38;
inline constexpr int kAmmoIconY = 5;
inline constexpr int kAmmoIconStep = 7;

// Composes each frame of the board from masked sprites on three hidden layers: the colour
// layer holds the colours, the silhouette layer the silhouettes the hit tests read until
// the next frame, the mark layer the marks that only darken the board. The finished frame
// is (scene with status text) AND silhouettes AND marks, OR colours.
//
// All five pictures are allocated once; a frame allocates nothing unless the status
// text or the scene changed since the frame before. A frame clears and combines only
// where it or the frame before drew; the rest of the layers stays clear and the rest of
// the board shows the background.
//
// Each frame also notes which parts of the finished board differ from the frame before,
// so that the view repaints only those.
class BoardRenderer : public Silhouette {
 public:
  // The status lines read `texts`: those of the language the game is played in.
  BoardRenderer(const SpriteStore& store, const QFont& font, texts::BoardTexts texts);

  void PaintBoard(const World& w);
  // The frame of `w` combined over the whole board, whatever the frame before showed: the
  // layers and the board are then as a straight run of frames up to `w` would leave them.
  void PaintWholeBoard(const World& w);

  const QImage& MainBoard() const { return main_; }

  // The parts of the finished board that differ from the frame before, in board pixels:
  // rectangles that do not overlap, none when nothing moved.
  const std::vector<QRect>& Changed() const { return changed_; }
  // The layers. The game reads the silhouettes through GetPixel; the tests read all three,
  // since the finished board alone cannot show which layer a wrong pixel came from.
  const QImage& ColourLayer() const { return colours_; }
  const QImage& SilhouetteLayer() const { return silhouettes_; }
  const QImage& MarkLayer() const { return marks_; }

  // A pixel of the silhouette layer as 0xRRGGBB, or -1 outside the board.
  int32_t GetPixel(int x, int y) const override;

  // Where status line `line` (0, 1 or 2) starts, and how far apart the lines are: the
  // layout the status text is written in.
  int StatusLineTop(int line) const;
  int StatusLineStep() const;

 private:
  // A sprite's picture and mask (the store's, already 32-bit), both null where the kind
  // has no such picture.
  struct MaskedSprite {
    const QImage* picture = nullptr;
    const QImage* mask = nullptr;
  };

  void RebuildBackground(const QImage& scene, const World& w);
  void ClearTouched();
  // Per row of the board, a bit for each piece of kPieceWidth pixels that changed.
  void Finish(bool wholeBoard, std::array<uint32_t, kBoardHeight>& changedPieces);
  void NoteChanges(const std::array<uint32_t, kBoardHeight>& changedPieces);
  MaskedSprite Find(Sprite s, int index) const;

  const SpriteStore& store_;
  QFont font_;
  texts::BoardTexts texts_;
  QImage main_;
  // Per row of the board, the pieces drawn on the layers in this frame and in the one
  // before.
  std::array<uint32_t, kBoardHeight> touched_{};
  std::array<uint32_t, kBoardHeight> touchedBefore_{};
  std::vector<QRect> changed_;
  QImage colours_;
  QImage silhouettes_;
  QImage marks_;

  // The scene with the status text already written on it: what each frame starts from.
  QImage background_;
  bool backgroundValid_ = false;
  qint64 backgroundScene_ = 0;
  int32_t backgroundScore_ = 0;
  int16_t backgroundStrength_ = 0;
};

}  // namespace torvane
