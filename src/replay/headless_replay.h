// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QImage>

#include "game/seams.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "tape/tape.h"
#include "tape/tape_playback.h"

namespace torvane {

// The sound of a replay that nobody hears: one checked, or drawn as a picture.
class Silence : public SoundPlayer {
 public:
  void PlaySnd(std::string_view) override {}
};

// A replay played with no window: the game's renderer draws every frame at the board's
// own size (the hit tests read its silhouettes), and the board it leaves is the board the
// window showed at that frame. What --verify checks, and what a picture or a video of a
// replay is drawn from. The board speaks the language the game was played in.
class HeadlessReplay : private BoardPainter {
 public:
  // `tape` and `sound` must outlive it; `sound` hears the cues of every frame played.
  HeadlessReplay(const Tape& tape, const QFont& font, SoundPlayer& sound);

  // The next recorded frame (the start-up before the first); false once the game has ended
  // or diverged.
  bool Step();
  // Plays to the end.
  void Finish();

  TapePlayback& Playback() { return playback_; }
  BoardRenderer& Renderer() { return renderer_; }
  const TapePlayback& Playback() const { return playback_; }
  // The board as the last frame left it.
  const QImage& Board() const { return renderer_.MainBoard(); }

 private:
  void PaintFrame() override;

  SpriteStore sprites_;
  BoardRenderer renderer_;
  TapePlayback playback_;
  bool started_ = false;
};

}  // namespace torvane
