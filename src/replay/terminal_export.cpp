// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/terminal_export.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <optional>

#include "replay/named_replay.h"
#include "replay/replay_clock.h"
#include "replay/replay_messages.h"
#include "replay/verify_replay.h"
#include "replay/video_export.h"
#include "store/file_name_bytes.h"

namespace torvane {
namespace {

// A volatile sig_atomic_t is what a signal handler may set; the export loop polls it between
// steps.
volatile std::sig_atomic_t exportInterrupted = 0;

void InterruptExport(int) {
  exportInterrupted = 1;
}

// How often the terminal's progress line changes.
constexpr qint64 kProgressEveryMs = 250;

void ShowProgress(const VideoExport& video, qint64 elapsedMs) {
  // Frames per second since the start: 500 frames in 2000 ms give 250 frames/s, so 1000 frames
  // left show 4 s.
  const double rate = elapsedMs > 0 ? video.FramesDone() * 1000.0 / elapsedMs : 0.0;
  const int left =
      rate > 0 ? static_cast<int>((video.FrameCount() - video.FramesDone()) / rate) : 0;
  // The \r rewrites the same line, and the trailing spaces cover what remains of a longer earlier
  // line.
  const QString line = QStringLiteral("\rexporting: %1/%2 frames, %3 frames/s, %4 s left   ")
                           .arg(video.FramesDone())
                           .arg(video.FrameCount())
                           .arg(rate, 0, 'f', 0)
                           .arg(left);
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace

int ExportOnTerminal(const TerminalExport& request) {
  const std::optional<NamedReplay> replay =
      ReadNamedReplay(request.replay, request.scoreDir, stderr);
  if (!replay) return kReplayUnreadable;
  // The damage check comes before the output is judged and before the signals are caught.
  if (RefuseDamagedTape(replay->tape, replay->path, request.font, stderr)) return kReplayUnreadable;
  if (const std::optional<int> refused = TellRefusedOutput(stderr, request.video, replay->path))
    return *refused;

  // Ctrl+C ends the export cleanly: the file written so far is dropped.
  std::signal(SIGINT, InterruptExport);
  std::signal(SIGTERM, InterruptExport);
  // Progress is drawn only when standard error is a terminal, never into a file or a pipe.
  const bool terminal = isatty(fileno(stderr)) != 0;
  VideoExport video(replay->tape, request.font, request.programDir, request.scale);
  QElapsedTimer clock;
  clock.start();
  // Starting one period back makes the first step show progress at once.
  qint64 shownAt = -kProgressEveryMs;
  bool ok = video.Begin(request.video, replay->path);
  // The loop ends when Begin fails, on an interrupt, or when Step returns false at the end or on a
  // failure.
  while (ok && !exportInterrupted && video.Step()) {
    if (terminal && clock.elapsed() - shownAt >= kProgressEveryMs) {
      shownAt = clock.elapsed();
      ShowProgress(video, shownAt);
    }
  }
  if (terminal) {
    ShowProgress(video, clock.elapsed());
    std::fputc('\n', stderr);
  }
  // The interrupt is checked first, so a cancelled export reports cancellation rather than an
  // error.
  if (exportInterrupted) {
    video.Cancel();
    TellProblem(stderr, request.video, QStringLiteral("cancelled; nothing written"));
    return kExportFailed;
  }
  // Finish runs only when the steps left no error; either failure prints the recorded line.
  if (!video.Error().isEmpty() || !video.Finish()) {
    TellProblem(stderr, video.Error());
    return kExportFailed;
  }
  // The seconds > 0 guard keeps a very quick export from dividing by zero.
  const double seconds = clock.elapsed() / 1000.0;
  std::printf("%s: %d frames, %s, written in %.1f s (%.0f frames/s)\n",
              EncodeFileName(request.video).constData(), video.FramesDone(),
              MinutesSeconds(video.LengthMs()).toLocal8Bit().constData(), seconds,
              seconds > 0 ? video.FramesDone() / seconds : 0.0);
  std::fflush(stdout);
  return kExportWritten;
}

}  // namespace torvane
