// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "game/frame_loop.h"
#include "game/texts.h"
#include "game/translation_files.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "render/window_font.h"
#include "replay/headless_replay.h"
#include "replay/replay_seeker.h"
#include "replay/replay_thumbnail.h"
#include "replay/sound_gate.h"
#include "replay/submission_check.h"
#include "replay/verify_replay.h"
#include "replay/video_export.h"
#include "store/replay_file.h"
#include "support/random_game.h"
#include "support/recorded_game.h"

// A ten-minute game: the scripted game played on for 20 690 frames, kFramePeriodMs apart,
// recorded with the game's renderer. The counters give its file's size, how many times
// faster than real time --verify plays it (with the renderer, on one core), the time its
// thumbnail takes, as a file manager asks for one (a replay read, played to its end, its
// last board reduced and written as PNG), how long the replay window takes to read it for
// seeking, the longest and the mean of 100 seeks to frames drawn at random, each to its
// board drawn, and how many times faster than real time it is written as a video
// (--export, at the default scale), with the process's peak memory after it; and how many
// ten-minute games of the tests' random hand, each dealt from a ticket, a server checks per
// second on one thread and on two (replay/submission_check.h). Set
// TORVANE_REPLAY_OUT=path to keep the file, e.g. to time `torvane --verify`,
// `torvane --thumbnail` or `torvane --export` on it.

namespace torvane {
namespace {

constexpr int kTenMinutes = 600'000 / FrameLoop::kFramePeriodMs;

const QByteArray& TenMinuteGame() {
  static const QByteArray bytes = [] {
    const SpriteStore sprites;
    BoardRenderer renderer(sprites, WindowFont(),
                           texts::BoardTextsIn(QString::fromLatin1(kNativeLanguage)));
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

const Tape& TenMinuteTape() {
  static const Tape tape = *ParseReplay(TenMinuteGame()).tape;
  return tape;
}

void BM_ReadTenMinuteGameForSeeking(benchmark::State& state) {
  SoundGate quiet;
  HeadlessReplay replay(TenMinuteTape(), WindowFont(), quiet);
  replay.Step();
  for (auto _ : state) {
    ReplaySeeker seeker(TenMinuteTape(), WindowFont(), replay.Playback(), replay.Renderer(), quiet);
    while (seeker.IndexMore(ReplaySeeker::kFramesPerStep)) {
    }
    benchmark::DoNotOptimize(seeker.LastFrame());
  }
}
BENCHMARK(BM_ReadTenMinuteGameForSeeking)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_SeekTenMinuteGame(benchmark::State& state) {
  SoundGate quiet;
  HeadlessReplay replay(TenMinuteTape(), WindowFont(), quiet);
  replay.Step();
  ReplaySeeker seeker(TenMinuteTape(), WindowFont(), replay.Playback(), replay.Renderer(), quiet);
  while (seeker.IndexMore(ReplaySeeker::kFramesPerStep)) {
  }
  if (seeker.LastFrame() != kTenMinutes) {
    state.SkipWithError("the ten-minute game does not replay as recorded");
    return;
  }
  std::mt19937 draw(100);
  std::uniform_int_distribution<int32_t> frame(1, seeker.LastFrame());
  double worstMs = 0;
  double totalMs = 0;
  int64_t seeks = 0;
  for (auto _ : state) {
    const int32_t target = frame(draw);
    const auto start = std::chrono::steady_clock::now();
    seeker.Seek(target);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worstMs = std::max(worstMs, ms);
    totalMs += ms;
    ++seeks;
    benchmark::DoNotOptimize(replay.Board().constBits());
  }
  state.counters["worst_ms"] = worstMs;
  state.counters["mean_ms"] = seeks > 0 ? totalMs / static_cast<double>(seeks) : 0.0;
}
BENCHMARK(BM_SeekTenMinuteGame)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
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

// Eight ten-minute games of the random hand, each dealt from a ticket of its own, as a
// server receives them.
constexpr uint64_t kBenchTicketSeed = 0x0123456789abcdefull;
const std::vector<QByteArray>& TenMinuteRankedGames() {
  static const std::vector<QByteArray> games = [] {
    std::vector<QByteArray> made;
    const SpriteStore sprites;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      BoardRenderer renderer(sprites, WindowFont(),
                             texts::BoardTextsIn(QString::fromLatin1(kNativeLanguage)));
      testing::RandomGame how;
      how.seed = seed;
      how.frames = kTenMinutes;
      how.ticket = Ticket{QString::number(seed, 16), kBenchTicketSeed};
      how.silhouette = &renderer;
      how.paint = [&renderer](const World& w) { renderer.PaintBoard(w); };
      made.push_back(FormatReplay(testing::RecordRandomGame(how).tape));
    }
    return made;
  }();
  return games;
}

// A server's check of sent tapes, from the bytes to the score and the tape to keep: the
// checks per second, on one thread and on two at once, each its own tapes in turn.
void BM_CheckRankedTenMinuteGames(benchmark::State& state) {
  const std::vector<QByteArray>& games = TenMinuteRankedGames();
  const QFont font = WindowFont();
  size_t next = static_cast<size_t>(state.thread_index());
  for (auto _ : state) {
    const QByteArray& tape = games[next % games.size()];
    next += static_cast<size_t>(state.threads());
    const SubmissionResult r = CheckSubmission(tape, font, kBenchTicketSeed);
    if (!r.ok()) {
      state.SkipWithError(r.reason.toUtf8().constData());
      break;
    }
  }
  // Checks per second, of all threads together.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckRankedTenMinuteGames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->Threads(1)
    ->Threads(2)
    ->UseRealTime();

}  // namespace
}  // namespace torvane
