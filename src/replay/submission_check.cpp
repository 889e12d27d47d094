// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/submission_check.h"

#include <algorithm>

#include "replay/headless_replay.h"
#include "replay/replay_messages.h"
#include "store/replay_file.h"
#include "tape/others_names.h"
#include "tape/ticket_seeds.h"

namespace torvane {
namespace {

// Indexed by SubmissionFault's value, so the order must follow the enum's order; the static_assert
// checks only the count.
constexpr std::string_view kCodes[] = {
    "ok",       "too_large", "unreadable", "cut_off", "rules_version", "too_many_frames",
    "too_fast", "no_ticket", "seeds",      "damaged", "diverges",      "not_ended",
};
static_assert(std::size(kCodes) == static_cast<size_t>(SubmissionFault::kNotEnded) + 1,
              "a code for every fault");

// Damaged and other-format reads both become kUnreadable; the other read faults keep a code of
// their own.
SubmissionFault FaultOfRead(ReplayFault fault) {
  switch (fault) {
    case ReplayFault::kNone:
      return SubmissionFault::kNone;
    case ReplayFault::kCutOff:
      return SubmissionFault::kCutOff;
    case ReplayFault::kTooLarge:
      return SubmissionFault::kTooLarge;
    case ReplayFault::kOtherRules:
      return SubmissionFault::kRulesVersion;
    case ReplayFault::kDamaged:
    case ReplayFault::kOtherFormat:
      break;
  }
  // Also reached by any ReplayFault value that the switch does not name.
  return SubmissionFault::kUnreadable;
}

// The closest two frames follow each other on the tape; none before the second frame.
std::optional<int32_t> ShortestGap(const Tape& tape) {
  // The smallest FrameGap value over the whole tape; empty when the tape has no FrameGap event.
  std::optional<int32_t> shortest;
  for (const TapeEvent& e : tape.events)
    if (e.kind == TapeKind::FrameGap) shortest = std::min(e.value, shortest.value_or(e.value));
  return shortest;
}

// A recording ends when the game ends the program (the way out, after a game over or
// not), or, for a tape made to be sent at once, at its game over.
bool EndsAsAGameEnds(const TapePlayback& playback) {
  const World& w = playback.world();
  // Strength gone while the game is paused is the game-over state that a tape sent at once stops
  // in.
  return playback.GameEnded() || (w.Strength <= 0 && w.Paused);
}

}  // namespace

// Each FrameGap sets the gap in force from its frame on. With gaps of 16 at frame 2 and 17 at
// frame 10, and last frame 20: 16 * (10 - 2) = 128 and 17 * (20 + 1 - 10) = 187, so 315 ms in all,
// plus afterLast.
int64_t PlayedMs(const Tape& tape) {
  const int32_t last = tape.end.frame;
  int64_t played = 0;
  int32_t gap = 0;
  // Nothing is counted before frame 2, and the gap is 0 until the first FrameGap.
  int32_t gapFrom = 2;
  int32_t afterLast = 0;
  for (const TapeEvent& e : tape.events) {
    if (e.kind == TapeKind::FrameGap) {
      played += int64_t{gap} * std::max(0, e.frame - gapFrom);
      gap = e.value;
      gapFrom = e.frame;
    }
    // The largest `extra` among commands on the last frame is added as time after it; with a last
    // frame of 0, none counts.
    if (e.kind == TapeKind::Command && e.frame == last && last > 0)
      afterLast = std::max(afterLast, e.extra);
  }
  played += int64_t{gap} * std::max(0, last + 1 - gapFrom);
  return played + afterLast;
}

std::string_view SubmissionCode(SubmissionFault fault) {
  // No range check: `fault` must be one of SubmissionFault's values.
  return kCodes[static_cast<size_t>(fault)];
}

SubmittedTape ReadSubmission(QByteArrayView bytes) {
  SubmittedTape read;
  // A refusal drops any tape read so far, so a refused SubmittedTape never carries one.
  auto refuse = [&read](SubmissionFault fault, const QString& reason) {
    read.fault = fault;
    read.reason = reason;
    read.tape.reset();
    return read;
  };
  // The size is checked before parsing, so input that is too large is never parsed.
  if (bytes.size() > kMaxSubmissionBytes)
    return refuse(SubmissionFault::kTooLarge,
                  QStringLiteral("the tape has %1 bytes, more than the %2 taken")
                      .arg(bytes.size())
                      .arg(kMaxSubmissionBytes));
  ReplayRead parsed = ParseReplay(bytes);
  if (!parsed.tape) return refuse(FaultOfRead(parsed.fault), parsed.error);
  read.tape = std::move(parsed.tape);
  read.ticketId = read.tape->header.ticketId;
  // This is the count the end line states; VerifySubmission replaces it with the frames actually
  // run.
  read.frames = read.tape->end.frame;
  if (read.frames > kMaxSubmissionFrames)
    return refuse(SubmissionFault::kTooManyFrames,
                  QStringLiteral("the tape has %1 frames, more than the %2 of two hours of play")
                      .arg(read.frames)
                      .arg(kMaxSubmissionFrames));
  // A tape with no FrameGap event passes this test.
  if (const std::optional<int32_t> gap = ShortestGap(*read.tape);
      gap && *gap < FrameLoop::kFramePeriodMs)
    return refuse(SubmissionFault::kTooFast,
                  QStringLiteral("frames %1 ms apart: the game never releases them closer than %2")
                      .arg(*gap)
                      .arg(FrameLoop::kFramePeriodMs));
  return read;
}

SubmissionResult VerifySubmission(const SubmittedTape& read, const QFont& font,
                                  std::optional<uint64_t> ticketSeed) {
  SubmissionResult result;
  result.ticketId = read.ticketId;
  result.frames = read.frames;
  auto refuse = [&result](SubmissionFault fault, const QString& reason) {
    result.fault = fault;
    result.reason = reason;
    return result;
  };
  // A read that was refused passes its fault and reason on unchanged, with nothing played.
  if (!read.ok() || !read.tape) return refuse(read.fault, read.reason);
  const Tape& tape = *read.tape;
  // Without a ticket seed, neither the ticket nor the seeds are looked at.
  if (ticketSeed) {
    if (read.ticketId.isEmpty())
      return refuse(SubmissionFault::kNoTicket,
                    QStringLiteral("the game was played without a ticket: it can be checked, "
                                   "not ranked"));
    if (!SeedsFollow(tape, *ticketSeed))
      return refuse(SubmissionFault::kSeeds,
                    QStringLiteral("the game's seeds do not follow its ticket's"));
  }

  Silence silence;
  // A font of this thread's own: the caller's may be in use on another.
  const QFont ownFont(font);
  HeadlessReplay replay(tape, ownFont, silence);
  replay.Finish();
  const TapePlayback& playback = replay.Playback();
  // Going on after the game ended is kDamaged; any other difference from the recording is
  // kDiverges.
  if (const std::optional<Divergence>& d = playback.Diverged())
    return refuse(d->damaged ? SubmissionFault::kDamaged : SubmissionFault::kDiverges,
                  DifferenceLine(*d));
  if (!EndsAsAGameEnds(playback))
    return refuse(SubmissionFault::kNotEnded,
                  QStringLiteral("the tape stops at frame %1 while the game goes on")
                      .arg(playback.FramesRun()));

  // The score and frame count come from the replay, replacing the count read from the end line.
  result.score = playback.State().summary.score;
  result.frames = playback.FramesRun();
  result.playedMs = PlayedMs(tape);
  // Blanking works on a copy, so the caller's tape keeps its names.
  Tape kept = tape;
  BlankOthersNames(kept.header);
  result.blanked = FormatReplay(kept);
  return result;
}

SubmissionResult CheckSubmission(QByteArrayView bytes, const QFont& font,
                                 std::optional<uint64_t> ticketSeed) {
  // Both steps run back to back; calling them apart lets the ticket be looked up in between.
  return VerifySubmission(ReadSubmission(bytes), font, ticketSeed);
}

}  // namespace torvane
