// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The boards a replay shows, drawn headless by the game's renderer: one line per frame,
// "frame elapsed-ms sha1", the SHA-1 of the board's pixels as rows of R, G, B bytes, which
// is how the real-window tests hold a board grabbed from the screen. The replay window's
// test finds by it the very frame the window shows.

#include <QByteArray>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "render/window_font.h"
#include "replay/headless_replay.h"
#include "replay/replay_clock.h"
#include "replay/sound_gate.h"
#include "store/replay_file.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay_boards FILE.tvr\n");
    return 2;
  }
  const torvane::ReplayRead read = torvane::ReadReplay(QString::fromLocal8Bit(argv[1]));
  if (!read.tape) {
    std::fprintf(stderr, "%s\n", qPrintable(read.error));
    return 2;
  }
  torvane::SoundGate quiet;
  torvane::HeadlessReplay replay(*read.tape, torvane::WindowFont(), quiet);
  const torvane::ReplayClock clock(*read.tape);
  QByteArray rgb;
  replay.Step();
  while (replay.Step()) {
    const QImage board = replay.Board().convertToFormat(QImage::Format_RGB888);
    rgb.clear();
    for (int y = 0; y < board.height(); ++y)
      rgb.append(reinterpret_cast<const char*>(board.constScanLine(y)), board.width() * 3);
    const int32_t frame = replay.Playback().FramesRun();
    std::printf("%d %lld %s\n", frame, static_cast<long long>(clock.ElapsedMs(frame)),
                QCryptographicHash::hash(rgb, QCryptographicHash::Sha1).toHex().constData());
  }
  return replay.Playback().Finished() ? 0 : 1;
}
