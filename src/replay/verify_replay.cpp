// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/verify_replay.h"

#include "replay/headless_replay.h"
#include "replay/replay_messages.h"
#include "store/replay_file.h"
#include "tape/tape_playback.h"

namespace torvane {

int VerifyReplay(const QString& path, const QFont& font, std::FILE* out, std::FILE* err) {
  const ReplayRead read = ReadReplay(path);
  if (!read.tape) {
    TellProblem(err, path, read.error);
    return kReplayUnreadable;
  }
  Silence silence;
  HeadlessReplay replay(*read.tape, font, silence);
  replay.Finish();
  TapePlayback& playback = replay.Playback();
  // Only damage stops the check before the state is printed; a plain divergence still prints the
  // state it reached.
  if (const std::optional<Divergence> d = playback.Diverged(); d && d->damaged) {
    TellProblem(err, path, DifferenceLine(*d));
    return kReplayUnreadable;
  }
  // The state after the tape was played through, or at the point where the playback stopped.
  const Checkpoint state = playback.State();
  std::fprintf(out, "frames=%d score=%d strength=%d hash=%016llx\n", playback.FramesRun(),
               state.summary.score, state.summary.strength,
               static_cast<unsigned long long>(state.hash));
  std::fflush(out);
  if (const std::optional<Divergence> d = playback.Diverged()) {
    // This second report adds what differs ahead of the first differing frame to the line.
    TellProblem(err, path, DifferenceLine(*d, playback.WhatDiffersAhead()));
    return kReplayDiverges;
  }
  return kReplayMatches;
}

bool RefuseDamagedTape(const Tape& tape, const QString& path, const QFont& font, std::FILE* err) {
  Silence silence;
  HeadlessReplay replay(tape, font, silence);
  replay.Finish();
  const std::optional<Divergence>& d = replay.Playback().Diverged();
  // A plain divergence is not refused here; only a tape that goes on after its game ended is.
  if (!d || !d->damaged) return false;
  TellProblem(err, path, DifferenceLine(*d));
  return true;
}

}  // namespace torvane
