#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "game/frame_loop.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "replay/replay_thumbnail.h"
#include "replay/verify_replay.h"
#include "store/replay_file.h"
#include "support/recorded_game.h"

// A ten-minute game: the scripted game played on for 20 690 frames, kFramePeriodMs apart, recorded
// with the game's renderer. The counters give its file's size and how many times faster
// than real time --verify plays it (with the renderer, on one core), and the time its
// thumbnail takes, as a file manager asks for one (a replay read, played to its end, its
// last board reduced and written as PNG). Set TORVANE_REPLAY_OUT=path to keep the file,
// e.g. to time `torvane --verify` or `torvane --thumbnail` on it.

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

// The ten-minute game written to `dir`; empty when it cannot be.
QString WriteTenMinuteGame(const QTemporaryDir& dir) {
  const QString path = dir.filePath("ten-minutes.tvr");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(TenMinuteGame()) != TenMinuteGame().size())
    return {};
  return path;
}

void BM_VerifyTenMinuteGame(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteTenMinuteGame(dir);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the replay");
    return;
  }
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

// The thumbnail of the ten-minute game at the size given: a file manager's normal (128)
// and large (256) thumbnails, and the board itself (406).
void BM_ThumbnailTenMinuteGame(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteTenMinuteGame(dir);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the replay");
    return;
  }
  const QString picture = dir.filePath("thumbnail.png");
  std::FILE* sink = std::tmpfile();
  for (auto _ : state) {
    if (WriteReplayThumbnail(path, picture, static_cast<int>(state.range(0)), WindowFont(), sink) !=
        kThumbnailWritten) {
      state.SkipWithError("no thumbnail of the ten-minute game");
      break;
    }
  }
  std::fclose(sink);
  state.counters["png_kB"] = static_cast<double>(QFileInfo(picture).size()) / 1000.0;
}
BENCHMARK(BM_ThumbnailTenMinuteGame)
    ->Arg(128)
    ->Arg(256)
    ->Arg(406)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace torvane
