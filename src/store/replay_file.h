// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "tape/tape.h"
#include "tape/tape_sink.h"

namespace torvane {

// A replay file is text, a line per fact, to be read and diffed by a person:
//
//   torvane-replay 1                      the format's version
//   rules 1                               the rules' version (kRulesVersion)
//   game 3.0 a759283                      the game's version and commit
//   language zh_CN
//   recorded 2026-12-13T16:52:00Z
//   ticket 9f2c04e1b7a3d655                a ranked game's ticket id (version 2 only)
//   score 1 1200 2026/12/1 Ann            the leaderboard as loaded, ten lines
//   ...
//   0 s 2918305321                        frame 0, a reseed
//   1 f -2147400000                       frame 1 released at this tick
//   1 g 29                                frames 29 ms apart from here on
//   3 k L 1                               Left answers pressed from here on
//   32 h 9e3779b97f4a7c15 0 20 200 1 0 2 0 0 0 a41c…   a checkpoint (see below)
//   600 c pause 12                        a command, 12 ms after frame 600's release
//   ...
//   20700 end 5e1d… 103 0 …               the state at the end; nothing follows
//
// Event lines are "<frame> <kind> <values>", frames never decreasing: f tick, g gap,
// t clock offset, k key(L R S E) 0|1, s seed, i (an information box), y 0|1, n text or
// nothing (cancelled), d text, c command offset. A checkpoint or the end holds the hash,
// then score, strength, ship x, submarines, aircraft, charges, bombs, explosions,
// creature, then the brief hash of each frame since the checkpoint before (four hex
// digits each, "-" for none). "r place points date name" before the end names the entry
// the game made. Texts are UTF-8, percent-encoded, "=" for an empty one.
inline constexpr int32_t kReplayFormatVersion = 1;
// The version of a ranked game's file, which names its ticket: a reader of version 1 alone
// refuses it by its version rather than taking the ticket line for a damaged one. A game
// without a ticket is written as version 1 still.
inline constexpr int32_t kTicketedReplayFormatVersion = 2;
// The letter of each Key in a key event, in Key's order.
inline constexpr std::array kKeyLetters{'L', 'R', 'S', 'E'};
static_assert(kKeyLetters.size() == kGameKeys, "a letter for every key");

// The largest file read: hours of play (a ten-minute game takes a few hundred kilobytes).
inline constexpr qint64 kMaxReplayBytes = 8 * 1024 * 1024;

// Why a file is no replay this game plays, in kinds a program can tell apart.
enum class ReplayFault : uint8_t {
  kNone,
  kDamaged,      // no replay, or one with a line at fault
  kCutOff,       // it stops before its end line
  kTooLarge,     // larger than any replay
  kOtherRules,   // recorded under another version of the rules
  kOtherFormat,  // written in a format version this game does not read
};

struct ReplayRead {
  std::optional<Tape> tape;
  // When there is no tape: one line saying why, naming the line at fault, and its kind.
  QString error;
  ReplayFault fault = ReplayFault::kNone;
};

// Never crashes, hangs or grows without bound on any input.
ReplayRead ParseReplay(QByteArrayView bytes);
// Reads only a regular file (a pipe or a device is refused at once, unopened); `path` is
// read as its bytes (file_name_bytes.h), so any name the system gives opens.
ReplayRead ReadReplay(const QString& path);

// The entry a recorded game made on the leaderboard, read from the file's last lines
// only; none when it made none or the file cannot be read.
std::optional<TapeRecord> ReadRecordOf(const QString& path);
// Whether the file ends as a finished recording does: a game killed on its way leaves one
// that does not.
bool IsFinishedReplay(const QString& path);

// The whole file for a tape, as a recording writes it.
QByteArray FormatReplay(const Tape& tape);

// Writes a recording to a file as it is made: held in memory, written out at each
// checkpoint and at the end, never per frame. The file is created at the first write
// after the folder is known (Open), as a new file only: never through a link, never over
// anything that has the name by then (the game's next name is taken instead). Nothing it
// fails to write stops the game: the recording is then dropped.
class ReplayFileSink : public TapeSink {
 public:
  // `onFinished` runs with the finished file's path (empty when nothing was written; the
  // name may be a later one than Open's) and
  // the leaderboard the game leaves.
  using Finished = std::function<void(const QString& path, const ScoreTable& standing)>;
  explicit ReplayFileSink(Finished onFinished = {});

  // Where the recording goes; until then it is held.
  void Open(const QString& path);

  void Begin(const TapeHeader& header) override;
  void Event(const TapeEvent& event, const QString* text) override;
  void AtCheckpoint(const Checkpoint& checkpoint, std::span<const FrameHash> frames) override;
  void Finish(const std::optional<TapeRecord>& record, const Checkpoint& end,
              std::span<const FrameHash> frames, const ScoreTable& standing) override;

  // What is held and not yet written.
  qsizetype Held() const { return held_.size(); }

 private:
  void WriteOut();
  bool Create();
  void Drop(const QString& why);

  Finished onFinished_;
  QFile file_;
  QString path_;
  QByteArray held_;
  bool failed_ = false;
  bool begun_ = false;
};

}  // namespace torvane
