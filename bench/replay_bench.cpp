#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "game/frame_loop.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "replay/verify_replay.h"
#include "store/replay_file.h"
#include "support/recorded_game.h"

// A ten-minute game: the scripted game played on for 20 690 frames, kFramePeriodMs apart, recorded
// with the game's renderer. The counters give its file's size and how many times faster
// than real time --verify plays it (with the renderer, on one core). Set
// TORVANE_REPLAY_OUT=path to keep the file, e.g. to time `torvane --verify` on it.

namespace torvane {
namespace {

constexpr int kTenMinutes = 600'000 / FrameLoop::kFramePeriodMs;

const QByteArray& TenMinuteGame() {
  static const QByteArray bytes = [] {
    const SpriteStore sprites;
    BoardRenderer renderer(sprites, WindowFont());
    testing::ScriptedRecording how;
    how.frames = kTenMinutes;
    how.silhouette = &renderer;
    how.paint = [&renderer](const World& w) { renderer.PaintBoard(w); };
    QByteArray file = FormatReplay(testing::RecordScriptedGame(how));
    if (const char* out = std::getenv("TORVANE_REPLAY_OUT")) {
      QFile f(QString::fromLocal8Bit(out));
      if (f.open(QIODevice::WriteOnly)) f.write(file);
    }
    return file;
  }();
  return bytes;
}

void BM_VerifyTenMinuteGame(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("ten-minutes.tvr");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(TenMinuteGame()) != TenMinuteGame().size()) {
    state.SkipWithError("cannot write the replay");
    return;
  }
  f.close();
  std::FILE* sink = std::tmpfile();
  for (auto _ : state) {
    if (VerifyReplay(path, WindowFont(), sink, sink) != kReplayMatches) {
      state.SkipWithError("the ten-minute game does not replay as recorded");
      break;
    }
  }
  std::fclose(sink);
  state.counters["file_kB"] = static_cast<double>(TenMinuteGame().size()) / 1000.0;
  state.counters["frames"] = kTenMinutes;
  // Game seconds played per second of the run: how much faster than real time.
  state.counters["x_real_time"] =
      benchmark::Counter(600.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VerifyTenMinuteGame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace torvane
