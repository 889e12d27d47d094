// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/seams.h"
#include "game/world.h"

namespace torvane {

// A game as it came through the seams: the values the rules and the frame loop were
// handed, in the order they were asked for, each with the frame it belongs to. Frame 0 is
// the start-up; frame N is the N-th frame the loop ran, and the window's commands that
// came after it and before the next.
//
// Keys and the rules' clock readings are kept as changes: a key's answer and the offset of
// a reading from its frame's release are written only where they differ from the last.

// What follows an event's frame and letter on its line in a replay file.
enum class TapeOperands : uint8_t {
  None,           // nothing
  Number,         // `value`
  Count,          // `value`, at least 0
  Flag,           // `value`, 0 or 1
  Seed,           // `value`, as a uint32
  KeyFlag,        // the key `value` as a letter, then `extra`, 0 or 1
  Text,           // `text`
  TextOrNone,     // `text`, or nothing for a box cancelled (`text` -1)
  CommandOffset,  // the command `value` by its name, then `extra`
};

// Every kind of event, once: its name, its letter in a file, its operands, and what it is
// called when a replay goes another way. The enumeration, the file's reader and writer
// and the playback's words all follow from this list.
//   FrameTick    frame 1 was released at tick `value`
//   FrameGap     from this frame on, frames are released `value` ms apart
//   ClockOffset  the rules' clock reads `value` ms after the frame's release from now on
//   KeyChange    Pressed(key `value`) answers `extra` from now on
//   Seed         a Reseed took seed `value` (as uint32)
//   Information  an information box was shown and closed
//   YesNo        the player answered `value` (1 yes, 0 no)
//   Text         the player typed text `text` (an index into Tape::texts), or cancelled
//   Date         today's date was text `text`
//   Command      the window's command `value` (a Command), `extra` ms after the release
#define TORVANE_TAPE_KINDS(X)                     \
  X(FrameTick, 'f', Number, "the first frame")    \
  X(FrameGap, 'g', Count, "a frame's gap")        \
  X(ClockOffset, 't', Number, "a clock reading")  \
  X(KeyChange, 'k', KeyFlag, "a key")             \
  X(Seed, 's', Seed, "a seed")                    \
  X(Information, 'i', None, "an information box") \
  X(YesNo, 'y', Flag, "a yes or no")              \
  X(Text, 'n', TextOrNone, "a typed name")        \
  X(Date, 'd', Text, "a date")                    \
  X(Command, 'c', CommandOffset, "a command")

enum class TapeKind : uint8_t {
#define TORVANE_TAPE_KIND_ENUMERATOR(kind, letter, operands, words) kind,
  TORVANE_TAPE_KINDS(TORVANE_TAPE_KIND_ENUMERATOR)
#undef TORVANE_TAPE_KIND_ENUMERATOR
};

struct TapeKindInfo {
  TapeKind kind;
  char letter;
  TapeOperands operands;
  const char* words;
};

inline constexpr TapeKindInfo kTapeKinds[] = {
#define TORVANE_TAPE_KIND_INFO(kind, letter, operands, words) \
  {TapeKind::kind, letter, TapeOperands::operands, words},
    TORVANE_TAPE_KINDS(TORVANE_TAPE_KIND_INFO)
#undef TORVANE_TAPE_KIND_INFO
};

inline constexpr const TapeKindInfo& InfoOf(TapeKind kind) {
  return kTapeKinds[static_cast<size_t>(kind)];
}

// The kind a file's letter names, or null.
inline constexpr const TapeKindInfo* KindOfLetter(char letter) {
  for (const TapeKindInfo& info : kTapeKinds)
    if (info.letter == letter) return &info;
  return nullptr;
}

struct TapeEvent {
  int32_t frame = 0;
  TapeKind kind = TapeKind::Seed;
  int32_t value = 0;
  int32_t extra = 0;
  int32_t text = -1;
};

// The fields a divergence is told by, beside the hash of the whole state.
struct WorldSummary {
  int32_t score = 0;
  int16_t strength = 0;
  int16_t shipX = 0;
  int16_t submarines = 0;
  int16_t aircraft = 0;
  int16_t charges = 0;
  int16_t bombs = 0;
  int16_t explosions = 0;
  bool creature = false;
  bool operator==(const WorldSummary&) const = default;
};

// The world's state after a frame: its hash and its summary in clear.
struct Checkpoint {
  int32_t frame = 0;
  uint64_t hash = 0;
  WorldSummary summary;
};

// Frames between checkpoints: under a second of play at 29 ms a frame.
inline constexpr int32_t kCheckpointFrames = 32;

// Every frame's state in brief, beside the checkpoints: the low 16 bits of its hash, so
// that a replay finds the very frame where it goes another way.
using FrameHash = uint16_t;
inline FrameHash BriefHash(uint64_t hash) {
  return static_cast<FrameHash>(hash & 0xFFFFu);
}

// What a recording starts from, beside the seams' answers.
struct TapeHeader {
  // As read; a file is written in the oldest version that holds its header.
  int32_t formatVersion = 0;
  int32_t rulesVersion = 0;
  QString gameVersion;
  QString gameCommit;
  QString language;
  QString recorded;  // when the recording started, UTC, ISO 8601
  // The id of the ticket a ranked game was dealt from (ticket_seeds.h); empty for any other.
  QString ticketId;
  // The leaderboard as the game loaded it: the new-record check reads it.
  ScoreTable scores;
};

// The leaderboard entry a game made, as the table keeps it.
struct TapeRecord {
  int32_t place = 0;
  int32_t points = 0;
  QString date;
  QString name;

  // Whether `entry` is the one this game made.
  bool IsEntry(const ScoreRec& entry) const {
    return entry.Points == points && entry.Name == name && entry.Date == date;
  }
  bool operator==(const TapeRecord&) const = default;
};

// The entry a game made with `points` under `name` on `date`, as the table it left holds
// it. An equal entry of an earlier game (same name, day and points) stays above the new
// one, so the lowest that matches is the game's.
inline std::optional<TapeRecord> FindRecord(const ScoreTable& scores, int32_t points,
                                            const QString& name, const QString& date) {
  const TapeRecord made{0, points, date, name};
  for (int i = ScoreTable::kLast; i >= 1; --i)
    if (made.IsEntry(scores[i])) return TapeRecord{i, points, date, name};
  return std::nullopt;
}

// A whole recorded game, as the file holds it.
struct Tape {
  TapeHeader header;
  std::vector<TapeEvent> events;
  std::vector<QString> texts;
  std::vector<Checkpoint> checkpoints;  // in frame order
  std::vector<FrameHash> frameHashes;   // frame N's at N - 1
  std::optional<TapeRecord> record;
  // The state when the game ended; its frame is the number of frames run.
  Checkpoint end;
};

// Where a replay first went another way than its recording: the frame and what differs.
struct Divergence {
  int32_t frame = 0;
  std::string what;
  // The tape goes on after the game ended, which no recording does: the file is damaged,
  // whatever the rules.
  bool damaged = false;
};

}  // namespace torvane
