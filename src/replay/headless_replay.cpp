// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/headless_replay.h"

namespace torvane {

HeadlessReplay::HeadlessReplay(const Tape& tape, const QFont& font, SoundPlayer& sound)
    : renderer_(sprites_, font, texts::BoardTextsIn(tape.header.language)),
      playback_(tape, sound, renderer_) {
  // The playback paints through this object, so every frame it runs is drawn by PaintFrame onto
  // the renderer's board.
  playback_.SetPainter(this);
}

void HeadlessReplay::PaintFrame() {
  renderer_.PaintBoard(playback_.world());
}

bool HeadlessReplay::Step() {
  // The first call only runs the start-up and still reports true. Each later call is one recorded
  // frame.
  if (!started_) {
    started_ = true;
    playback_.Start();
    return true;
  }
  return playback_.Step();
}

void HeadlessReplay::Finish() {
  // Each pass advances one frame until the end or a divergence.
  while (Step()) {
  }
}

}  // namespace torvane
