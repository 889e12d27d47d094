// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>

#include "painter_sharp_scaler.h"
#include "render/board_renderer.h"
#include "render/scaler_rows.h"
#include "render/sharp_scaler.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "support/full_board.h"

// One frame's scaling of the whole board, by the table scaler the game uses (with AVX2 if
// the processor has it, and without) and by the painter-based scaler it replaced, side by
// side: in a window at 125 %, 150 % and 175 %, and full screen at 1920 x 1080. CPU time is
// the process's: Qt's painter spreads its work over a pool of threads.

namespace torvane {
namespace {

enum Place { kScale125, kScale150, kScale175, kFullScreen1080 };

// The device pixels the board covers, as the board view works them out.
QRect Target(Place place) {
  if (place == kFullScreen1080)
    return SharpScaler::Fit(QSize(kBoardWidth, kBoardHeight), QRect(0, 0, 1920, 1080));
  const double scale = place == kScale125 ? 1.25 : place == kScale150 ? 1.5 : 1.75;
  const QRect device = SharpScaler::Cover(QRectF(0, 0, kBoardWidth * scale, kBoardHeight * scale));
  return SharpScaler::Fit(QSize(kBoardWidth, kBoardHeight), device);
}

QImage Board() {
  const SpriteStore store;
  BoardRenderer renderer(store, WindowFont(), texts::BoardTextsIn(QStringLiteral("zh_CN")));
  renderer.PaintBoard(FullBoard());
  return renderer.MainBoard().copy();
}

void Label(benchmark::State& state, const QRect& target) {
  state.SetLabel(std::to_string(target.width()) + "x" + std::to_string(target.height()));
}

void BM_TableScaler(benchmark::State& state) {
  const QImage board = Board();
  const QRect target = Target(static_cast<Place>(state.range(0)));
  SharpScaler scaler;
  scaler.Prepare(board.size(), target);
  QImage out(target.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    scaler.Scale(board, target, out);
    benchmark::DoNotOptimize(out.constBits());
    benchmark::ClobberMemory();
  }
  Label(state, target);
}

// The same on a processor without AVX2.
void BM_TableScalerPortable(benchmark::State& state) {
  scaler_rows::UseAvx2(false);
  BM_TableScaler(state);
  scaler_rows::UseAvx2(true);
}

void BM_PainterScaler(benchmark::State& state) {
  const QImage board = Board();
  const QRect target = Target(static_cast<Place>(state.range(0)));
  PainterSharpScaler scaler;
  QImage device(target.right() + 1, target.bottom() + 1, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&device);
    scaler.Draw(p, board, target);
    p.end();
    benchmark::DoNotOptimize(device.constBits());
    benchmark::ClobberMemory();
  }
  Label(state, target);
}

#define TORVANE_PLACES \
  ->ArgName("place")->Arg(kScale125)->Arg(kScale150)->Arg(kScale175)->Arg(kFullScreen1080)
BENCHMARK(BM_TableScaler) TORVANE_PLACES->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableScalerPortable)
TORVANE_PLACES->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PainterScaler) TORVANE_PLACES->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane
