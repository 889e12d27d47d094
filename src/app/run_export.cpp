// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/run_export.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <csignal>
#include <cstdio>

#include "app/without_display.h"
#include "platform/installation.h"
#include "render/window_font.h"
#include "replay/named_replay.h"
#include "replay/replay_clock.h"
#include "replay/replay_messages.h"
#include "replay/verify_replay.h"
#include "replay/video_export.h"
#include "store/file_name_bytes.h"
#include "store/score_file.h"

namespace torvane {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int) {
  interrupted = 1;
}

// How often the terminal's progress line changes.
constexpr qint64 kProgressEveryMs = 250;

void ShowProgress(const VideoExport& video, qint64 elapsedMs) {
  const double rate = elapsedMs > 0 ? video.FramesDone() * 1000.0 / elapsedMs : 0.0;
  const int left =
      rate > 0 ? static_cast<int>((video.FrameCount() - video.FramesDone()) / rate) : 0;
  const QString line = QStringLiteral("\rexporting: %1/%2 frames, %3 frames/s, %4 s left   ")
                           .arg(video.FramesDone())
                           .arg(video.FrameCount())
                           .arg(rate, 0, 'f', 0)
                           .arg(left);
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

// Writes the video the command line asks for; the exit status.
int Export(const CommandLineOptions& options) {
  const QString programDir = DecodeFileName(ProgramDirBytes());
  const std::optional<NamedReplay> replay = ReadNamedReplay(
      options.exportReplay,
      ScoreFile::ForCopy(IsInstalledProgram(programDir), programDir).Directory(), stderr);
  if (!replay) return kReplayUnreadable;
  if (RefuseDamagedTape(replay->tape, replay->path, WindowFont(), stderr)) return kReplayUnreadable;
  if (const std::optional<int> refused = TellRefusedOutput(stderr, options.exportTo, replay->path))
    return *refused;

  // Ctrl+C ends the export cleanly: the file written so far is dropped.
  std::signal(SIGINT, Interrupt);
  std::signal(SIGTERM, Interrupt);
  const bool terminal = isatty(fileno(stderr)) != 0;
  VideoExport video(replay->tape, WindowFont(), programDir, options.exportScale);
  QElapsedTimer clock;
  clock.start();
  qint64 shownAt = -kProgressEveryMs;
  bool ok = video.Begin(options.exportTo, replay->path);
  while (ok && !interrupted && video.Step()) {
    if (terminal && clock.elapsed() - shownAt >= kProgressEveryMs) {
      shownAt = clock.elapsed();
      ShowProgress(video, shownAt);
    }
  }
  if (terminal) {
    ShowProgress(video, clock.elapsed());
    std::fputc('\n', stderr);
  }
  if (interrupted) {
    video.Cancel();
    TellProblem(stderr, options.exportTo, QStringLiteral("cancelled; nothing written"));
    return kExportFailed;
  }
  if (!video.Error().isEmpty() || !video.Finish()) {
    TellProblem(stderr, video.Error());
    return kExportFailed;
  }
  const double seconds = clock.elapsed() / 1000.0;
  std::printf("%s: %d frames, %s, written in %.1f s (%.0f frames/s)\n",
              EncodeFileName(options.exportTo).constData(), video.FramesDone(),
              MinutesSeconds(video.LengthMs()).toLocal8Bit().constData(), seconds,
              seconds > 0 ? video.FramesDone() / seconds : 0.0);
  std::fflush(stdout);
  return kExportWritten;
}

}  // namespace

int RunExport(char** argv, const CommandLineOptions& options) {
  if (!VideoExportBuilt()) {
    TellProblem(stderr, QStringLiteral("this build has no video export"));
    return kExportNotBuilt;
  }
  return RunWithoutDisplay(argv, [&options] { return Export(options); });
}

}  // namespace torvane
