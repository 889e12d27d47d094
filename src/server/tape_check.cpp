// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/tape_check.h"

#include "render/window_font.h"
#include "replay/headless_replay.h"
#include "replay/replay_clock.h"
#include "replay/replay_messages.h"
#include "store/replay_file.h"
#include "tape/rules_version.h"

namespace torvane {

namespace {

constexpr qsizetype kMaxTapeBytes = 4 * 1024 * 1024;
// Two hours of play at 29 ms a frame.
constexpr int32_t kMaxFrames = 2 * 3600 * 1000 / 29;

TapeCheck Refuse(std::string code, QString reason) {
  TapeCheck check;
  check.code = std::move(code);
  check.reason = std::move(reason);
  return check;
}

}  // namespace

QByteArray TicketOfTape(QByteArrayView) {
  return {};
}

TapeCheck CheckTape(QByteArrayView bytes, std::optional<uint64_t>) {
  if (bytes.size() > kMaxTapeBytes)
    return Refuse("too_large", QStringLiteral("the tape is larger than 4 MiB"));
  const ReplayRead read = ParseReplay(bytes);
  if (!read.tape)
    return Refuse("unreadable", QStringLiteral("the tape cannot be read: ") + read.error);
  const Tape& tape = *read.tape;
  if (tape.header.rulesVersion != kRulesVersion)
    return Refuse("rules_version", QStringLiteral("the tape was played under rules version %1, "
                                                  "the server's are version %2")
                                       .arg(tape.header.rulesVersion)
                                       .arg(kRulesVersion));
  if (tape.end.frame > kMaxFrames)
    return Refuse("too_many_frames", QStringLiteral("the tape has more than two hours of frames"));
  Silence silence;
  HeadlessReplay replay(tape, WindowFont(), silence);
  replay.Finish();
  TapePlayback& playback = replay.Playback();
  if (const std::optional<Divergence> d = playback.Diverged())
    return Refuse(d->damaged ? "damaged" : "diverged", DifferenceLine(*d));
  TapeCheck check;
  check.ok = true;
  check.rulesVersion = tape.header.rulesVersion;
  check.score = playback.State().summary.score;
  check.frames = playback.FramesRun();
  check.playMs = ReplayClock(tape).TotalMs();
  check.stored = bytes.toByteArray();
  return check;
}

}  // namespace torvane
