// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "support/full_board.h"

namespace torvane {
namespace {

void Run(benchmark::State& state, const World& w) {
  const SpriteStore store;
  BoardRenderer renderer(store, WindowFont(), texts::BoardTextsIn(QStringLiteral("zh_CN")));
  // Paints once before the loop, so the timed frames repeat a board the renderer has already drawn
  // from the same unchanged world.
  renderer.PaintBoard(w);
  for (auto _ : state) {
    renderer.PaintBoard(w);
    // Reading the board's bits and clobbering memory keep the compiler from dropping the paint as
    // unused work.
    benchmark::DoNotOptimize(renderer.MainBoard().constBits());
    benchmark::ClobberMemory();
  }
}

void BM_PaintFullBoard(benchmark::State& state) {
  Run(state, FullBoard());
}

void BM_PaintEmptyBoard(benchmark::State& state) {
  World w;
  // Only Strength is set, to 20; everything else keeps World's defaults.
  w.Strength = 20;
  Run(state, w);
}

// The worst frame: the score changed, so the status text is written anew.
void BM_PaintFullBoardNewScore(benchmark::State& state) {
  const SpriteStore store;
  BoardRenderer renderer(store, WindowFont(), texts::BoardTextsIn(QStringLiteral("zh_CN")));
  World w = FullBoard();
  for (auto _ : state) {
    // Raising Score on every iteration makes each timed frame a new-score frame; there is no
    // untimed first paint here.
    ++w.Score;
    renderer.PaintBoard(w);
    benchmark::DoNotOptimize(renderer.MainBoard().constBits());
  }
}

// Each paint is reported in microseconds.
BENCHMARK(BM_PaintFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintEmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFullBoardNewScore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane
