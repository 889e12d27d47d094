#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>

#include "render/board_renderer.h"
#include "render/sprite_store.h"

namespace torvane {
namespace {

QFont BoardFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(8.25);
  return font;
}

// Every table full: charges, cruising and sinking submarines, bombs, aircraft,
// explosions, the creature and all seven ammunition icons.
World FullBoard() {
  World w;
  w.Ammo = 7;
  w.Score = 4321;
  w.Strength = 12;
  w.SceneIndex = 3;
  w.Facing = 1;
  w.ShipX = 180;
  w.ShipY = 104;
  w.ZindelActive = true;
  w.ZindelX = 30;
  w.ZindelY = 200;
  w.ZindelFrame = 1;
  for (int i = 1; i <= 30; ++i) {
    w.Mines[i] =
        MineRec{static_cast<int16_t>((i * 37) % 400), static_cast<int16_t>(120 + i * 7), true};
    SubRec& s = w.Subs[i];
    s.X = static_cast<int16_t>(-30 + (i * 53) % 430);
    s.Y = static_cast<int16_t>(130 + (i * 31) % 200);
    s.Active = true;
    s.Dir = static_cast<int16_t>(1 + i % 2);
    s.SinkStep = static_cast<int16_t>(i % 3 == 0 ? 1 + i % 5 : 0);
    BombRec& b = w.Bombs[i];
    b.X = static_cast<int16_t>((i * 41) % 406);
    b.Y = static_cast<int16_t>(20 + (i * 7) % 98);
    b.Active = true;
  }
  for (int i = 1; i <= 10; ++i) {
    w.Planes[i] = PlaneRec{static_cast<int16_t>(-20 + i * 40),
                           static_cast<int16_t>(5 + (i * 13) % 35),
                           true,
                           static_cast<int16_t>(1 + i % 2),
                           4,
                           0,
                           false};
    w.Explosions[i] =
        ExplosionRec{static_cast<int16_t>(-30 + i * 38), static_cast<int16_t>(100 + (i * 29) % 250),
                     true, static_cast<int16_t>(i)};
  }
  return w;
}

void Run(benchmark::State& state, const World& w) {
  const SpriteStore store;
  BoardRenderer renderer(store, BoardFont());
  renderer.PaintBoard(w);
  for (auto _ : state) {
    renderer.PaintBoard(w);
    benchmark::DoNotOptimize(renderer.MainBoard().constBits());
    benchmark::ClobberMemory();
  }
}

void BM_PaintFullBoard(benchmark::State& state) {
  Run(state, FullBoard());
}

void BM_PaintEmptyBoard(benchmark::State& state) {
  World w;
  w.Strength = 20;
  Run(state, w);
}

// The worst frame: the score changed, so the status text is written anew.
void BM_PaintFullBoardNewScore(benchmark::State& state) {
  const SpriteStore store;
  BoardRenderer renderer(store, BoardFont());
  World w = FullBoard();
  for (auto _ : state) {
    ++w.Score;
    renderer.PaintBoard(w);
    benchmark::DoNotOptimize(renderer.MainBoard().constBits());
  }
}

BENCHMARK(BM_PaintFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintEmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFullBoardNewScore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
