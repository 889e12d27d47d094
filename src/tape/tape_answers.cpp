// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tape_answers.h"

#include <string>

namespace torvane {
namespace {

// Each phrase comes from the kind's row in TORVANE_TAPE_KINDS, found through kTapeKinds by the
// enumerator's position.
const char* TapeKindName(TapeKind kind) {
  return InfoOf(kind).words;
}

}  // namespace

PlaybackStop Unasked(int32_t frame, TapeKind kind) {
  return {
      {frame, std::string("the tape holds ") + TapeKindName(kind) + " the game did not ask for"}};
}

const TapeEvent& TapeCursor::Take(TapeKind kind) {
  // The message tells three cases apart: the tape is used up, its next event belongs to a later
  // frame, or it is another kind at this frame. Nothing is consumed before the throw, so the
  // cursor still points at the event that did not fit.
  if (!NextIs(kind)) {
    const TapeEvent* e = Peek();
    std::string what = std::string("the game asks for ") + TapeKindName(kind) + "; the tape holds ";
    if (!e) {
      what += "nothing more";
    } else if (e->frame != frame) {
      what += "nothing more for this frame";
    } else {
      what += TapeKindName(e->kind);
    }
    throw PlaybackStop{{frame, what}};
  }
  return tape_.events[next_++];
}

int32_t PlayingClock::TickCount() {
  // An offset holds until a ClockOffset of this frame replaces it. The sum wraps in unsigned
  // arithmetic: a release tick of 2147483600 plus an offset of 100 reads as -2147483596, not as
  // overflow.
  if (c_.NextIs(TapeKind::ClockOffset)) offset_ = c_.Take(TapeKind::ClockOffset).value;
  return static_cast<int32_t>(static_cast<uint32_t>(c_.releaseTick) +
                              static_cast<uint32_t>(offset_));
}

bool PlayingKeys::Pressed(Key key) {
  const auto k = static_cast<size_t>(key);
  const TapeEvent* e = c_.Peek();
  // Only a change for this very key is taken. A change for another key waits for that key's own
  // poll, and a key with no change repeats its last answer, false before any change.
  if (c_.NextIs(TapeKind::KeyChange) && e->value == static_cast<int32_t>(key))
    down_[k] = c_.Take(TapeKind::KeyChange).extra != 0;
  return down_[k];
}

std::optional<QString> PlayingDialogs::AskText(const QString&, const QString&) {
  const TapeEvent& e = c_.Take(TapeKind::Text);
  // A text index of -1 marks a cancelled box.
  if (e.text < 0) return std::nullopt;
  return c_.Text(e);
}

}  // namespace torvane
