// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/tape_recorder.h"

#include "game/high_score.h"
#include "tape/world_hash.h"

namespace torvane {

TapeRecorder::TapeRecorder(Clock& clock, TapeSink& sink, TapeHeader header)
    : clock_(clock), sink_(sink), header_(std::move(header)) {
  // The start-up's events are held here until the header can be written, so a short start-up fills
  // this without growing it.
  pending_.reserve(8);
}

// The header takes the leaderboard as it stands at the first frame or command. The held start-up
// events follow it in the order they came, so the sink always gets the header first. Later calls
// return at once.
void TapeRecorder::BeginOnce() {
  if (begun_) return;
  begun_ = true;
  header_.scores = world_->Scores;
  sink_.Begin(header_);
  for (const Pending& p : pending_) sink_.Event(p.event, p.text ? &*p.text : nullptr);
  pending_.clear();
}

// Once Finish has run, nothing more is put on the tape. Each event is stamped with the current
// frame, which is 0 before the first frame.
void TapeRecorder::Put(TapeKind kind, int32_t value, int32_t extra, const QString* text) {
  if (finished_) return;
  const TapeEvent event{frame_, kind, value, extra, -1};
  if (begun_) {
    sink_.Event(event, text);
  } else {
    // The text is copied while the event waits, since the caller's string need not outlive this
    // call.
    pending_.push_back({event, text ? std::optional<QString>(*text) : std::nullopt});
  }
}

void TapeRecorder::FrameStarting(int32_t releaseTick) {
  BeginOnce();
  ++frame_;
  // The first frame records its release tick in full. Each later frame records only a gap that
  // differs from the one before: if the gaps come out 20, 20, 30, only the first 20 and the 30 are
  // put.
  if (frame_ == 1) {
    Put(TapeKind::FrameTick, releaseTick);
  } else {
    const int32_t gap = Elapsed(releaseTick, releaseTick_);
    if (gap != gap_) Put(TapeKind::FrameGap, gap);
    gap_ = gap;
  }
  // Clock reads and commands in this frame are then measured from this frame's release.
  releaseTick_ = releaseTick;
}

void TapeRecorder::FrameEnded() {
  if (finished_) return;
  const Checkpoint state = TakeCheckpoint(frame_, *world_, loop_->Counters());
  // Every frame's brief hash is kept. A checkpoint goes out on each kCheckpointFrames-th frame, or
  // when the array is full, so the next frame's index stays in range.
  frameHashes_[framesHashed_++] = BriefHash(state.hash);
  if (frame_ % kCheckpointFrames != 0 && framesHashed_ < frameHashes_.size()) return;
  sink_.AtCheckpoint(state, std::span(frameHashes_.data(), framesHashed_));
  framesHashed_ = 0;
}

void TapeRecorder::ClockRead(int32_t tick) {
  const int32_t offset = Elapsed(tick, releaseTick_);
  // Only a change of offset is put, so reading the clock again at the same offset costs nothing on
  // the tape.
  if (offset == clockOffset_) return;
  clockOffset_ = offset;
  Put(TapeKind::ClockOffset, offset);
}

void TapeRecorder::KeyAnswered(Key key, bool pressed) {
  bool& last = keys_[static_cast<size_t>(key)];
  // Only changes are put. Every key starts released, so a key first read as released puts nothing.
  if (pressed == last) return;
  last = pressed;
  Put(TapeKind::KeyChange, static_cast<int32_t>(key), pressed ? 1 : 0);
}

void TapeRecorder::Seeded(uint32_t seed) {
  // The seed is stored bit for bit in the signed value; SeedsFollow casts it back.
  Put(TapeKind::Seed, static_cast<int32_t>(seed));
}

void TapeRecorder::InformationShown() {
  Put(TapeKind::Information, 0);
}

void TapeRecorder::YesNoAnswered(bool yes) {
  Put(TapeKind::YesNo, yes ? 1 : 0);
}

void TapeRecorder::TextAnswered(const std::optional<QString>& text) {
  // A cancelled answer is put as 0 with no text, and any earlier name is kept.
  if (!text) {
    Put(TapeKind::Text, 0);
    return;
  }
  // The whole answer is kept for the record lookup in Finish; only the tape gets the shortened
  // text.
  name_ = *text;
  // A name longer than the leaderboard takes is refused whatever its length: a pasted
  // page is kept as its first characters, which are refused alike.
  const QString kept = text->left(kMaxNameLength + 1);
  Put(TapeKind::Text, 1, 0, &kept);
}

void TapeRecorder::DateGiven(const QString& date) {
  date_ = date;
  Put(TapeKind::Date, 0, 0, &date);
}

void TapeRecorder::CommandTaken(Command command) {
  BeginOnce();
  Put(TapeKind::Command, static_cast<int32_t>(command), Elapsed(clock_.TickCount(), releaseTick_));
}

void TapeRecorder::Finish() {
  if (finished_) return;
  BeginOnce();
  finished_ = true;
  std::optional<TapeRecord> record;
  // An entry is looked for only when both a name and a date were given during the game.
  if (name_ && date_) record = FindRecord(world_->Scores, world_->Score, *name_, *date_);
  // The final checkpoint carries the brief hashes left over since the last one.
  sink_.Finish(record, TakeCheckpoint(frame_, *world_, loop_->Counters()),
               std::span(frameHashes_.data(), framesHashed_), world_->Scores);
}

RecordingSeams::RecordingSeams(Live live, TapeRecorder& recorder)
    : clock_(live.clock, recorder),
      keys_(live.keys, recorder),
      seeds_(live.seeds, recorder),
      dialogs_(live.dialogs, recorder),
      date_(live.date, recorder) {}

int32_t RecordingSeams::TapedClock::TickCount() {
  const int32_t tick = live.TickCount();
  tape.ClockRead(tick);
  return tick;
}

bool RecordingSeams::TapedKeys::Pressed(Key key) {
  const bool pressed = live.Pressed(key);
  tape.KeyAnswered(key, pressed);
  return pressed;
}

uint32_t RecordingSeams::TapedSeeds::NextSeed() {
  const uint32_t seed = live.NextSeed();
  tape.Seeded(seed);
  return seed;
}

void RecordingSeams::TapedDialogs::Information(const QString& title, const QString& text) {
  // The box has no answer to wait for, so it is taped before it is shown.
  tape.InformationShown();
  live.Information(title, text);
}

bool RecordingSeams::TapedDialogs::AskYesNo(const QString& title, const QString& text) {
  const bool yes = live.AskYesNo(title, text);
  tape.YesNoAnswered(yes);
  return yes;
}

std::optional<QString> RecordingSeams::TapedDialogs::AskText(const QString& title,
                                                             const QString& prompt) {
  std::optional<QString> answer = live.AskText(title, prompt);
  tape.TextAnswered(answer);
  return answer;
}

QString RecordingSeams::TapedDate::Today() {
  QString today = live.Today();
  tape.DateGiven(today);
  return today;
}

void RecordedExit::EndProcess() {
  // The tape is finished before the live exit runs, so the sink receives its end.
  tape_.Finish();
  live_.EndProcess();
}

}  // namespace torvane
