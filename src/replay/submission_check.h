// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/frame_loop.h"
#include "tape/tape.h"

namespace torvane {

// A tape sent to be ranked, checked as --verify checks a file, and more strictly: the
// score is the one the replay reaches, whatever the file says, and the tape must end
// where a game ends.

// The largest tape taken: hours of play (a ten-minute game takes about 265 kB).
inline constexpr qsizetype kMaxSubmissionBytes = 4 * 1024 * 1024;
// The most frames played: two hours of play at the frame loop's pace.
inline constexpr int32_t kMaxSubmissionFrames = 2 * 60 * 60 * 1000 / FrameLoop::kFramePeriodMs;

// Why a tape is refused. Each has a stable code (SubmissionCode) for programs.
enum class SubmissionFault : uint8_t {
  kNone,           // "ok"
  kTooLarge,       // "too_large": more bytes than kMaxSubmissionBytes
  kUnreadable,     // "unreadable": no replay, or a line of it damaged
  kCutOff,         // "cut_off": it stops before its end line
  kRulesVersion,   // "rules_version": recorded under other rules than this build's
  kTooManyFrames,  // "too_many_frames": more frames than kMaxSubmissionFrames
  kTooFast,        // "too_fast": frames closer together than the game releases them
  kNoTicket,       // "no_ticket": a ranked game must name its ticket
  kSeeds,          // "seeds": its re-seeds do not follow its ticket's seed
  kDamaged,        // "damaged": it goes on after the game ended
  kDiverges,       // "diverges": the game played again goes another way than recorded
  kNotEnded,       // "not_ended": it stops while the game goes on
};

std::string_view SubmissionCode(SubmissionFault fault);

// A tape read and measured, nothing of it played yet: the first step, which names the
// ticket to look up.
struct SubmittedTape {
  SubmissionFault fault = SubmissionFault::kNone;
  QString reason;  // one line for a person when refused
  std::optional<Tape> tape;
  QString ticketId;  // empty when it names none
  int32_t frames = 0;
  bool ok() const { return fault == SubmissionFault::kNone; }
};

// Reads `bytes` and checks what needs no play: the size before anything else, then the
// form, the rules version, the frame count and the frames' pace.
SubmittedTape ReadSubmission(QByteArrayView bytes);

struct SubmissionResult {
  SubmissionFault fault = SubmissionFault::kNone;
  QString reason;  // one line for a person when refused
  // What the replay reached; nothing the file claims.
  int32_t score = 0;
  int32_t frames = 0;
  int64_t playedMs = 0;  // PlayedMs()
  QString ticketId;
  // The tape to keep and serve: the same game, others' names and dates blanked
  // (others_names.h). Only for a tape that passed.
  QByteArray blanked;
  bool ok() const { return fault == SubmissionFault::kNone; }
};

// The second step: with `ticketSeed` (a ranked game) the tape must name a ticket and its
// re-seeds must follow that seed, checked before it is played; without one (a check only)
// its seeds are not looked at. Then the game is played again headless with the game's
// renderer, every checkpoint compared, to its end. Safe to call from several threads at
// once, each playing its own tape; needs a QGuiApplication for `font`.
SubmissionResult VerifySubmission(const SubmittedTape& read, const QFont& font,
                                  std::optional<uint64_t> ticketSeed = std::nullopt);

// How long a tape's game lasted by its recorded clock, pauses and boxes included: from the
// first frame's release to the last command after the last frame (the way out's boxes).
int64_t PlayedMs(const Tape& tape);

// Both steps at once.
SubmissionResult CheckSubmission(QByteArrayView bytes, const QFont& font,
                                 std::optional<uint64_t> ticketSeed = std::nullopt);

}  // namespace torvane
