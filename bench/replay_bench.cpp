#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "replay/verify_replay.h"
#include "replay/video_export.h"
#include "store/replay_file.h"
#include "support/recorded_game.h"

// A ten-minute game: the scripted game played on for 20 690 frames, 29 ms apart, recorded
// with the game's renderer. The counters give its file's size, how many times faster than
// real time --verify plays it (with the renderer, on one core) and how many times faster
// than real time it is written as a video (--export, at the default scale), with the
// process's peak memory after it. Set TORVANE_REPLAY_OUT=path to keep the file, e.g. to
// time `torvane --verify` or `torvane --export` on it.

namespace torvane {
namespace {

constexpr int kTenMinutes = 600'000 / 29;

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

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ExportTenMinuteGame(benchmark::State& state) {
  const std::optional<Tape> tape = ParseReplay(TenMinuteGame()).tape;
  if (!tape || !VideoExportBuilt()) {
    state.SkipWithError(tape ? "this build has no video export" : "cannot read the replay");
    return;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath("ten-minutes.webm");
  const double rssBefore = PeakRssMb();
  int64_t lengthMs = 0;
  for (auto _ : state) {
    VideoExport video(*tape, WindowFont(), QStringLiteral(TORVANE_SOURCE_DIR "/assets/sounds"), 2);
    bool ok = video.Begin(path);
    while (ok && video.Step()) {
    }
    if (!ok || !video.Error().isEmpty() || !video.Finish()) {
      state.SkipWithError(video.Error().toUtf8().constData());
      break;
    }
    lengthMs = video.LengthMs();
  }
  state.counters["video_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  state.counters["peak_rss_MB"] = PeakRssMb();
  state.counters["rss_before_MB"] = rssBefore;
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(lengthMs) / 1000.0,
                                                     benchmark::Counter::kIsIterationInvariantRate);
  state.counters["frames_per_s"] =
      benchmark::Counter(kTenMinutes, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExportTenMinuteGame)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace torvane
