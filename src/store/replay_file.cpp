// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/replay_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <limits>
#include <span>
#include <string_view>

#include "store/regular_file.h"
#include "store/replay_names.h"
#include "store/store_log.h"
#include "tape/rules_version.h"
#include "tape/ticket_seeds.h"

namespace torvane {
namespace {

// The first word of every replay's first line, followed by its format version.
constexpr std::string_view kMagic = "torvane-replay";
constexpr int32_t kMaxFrame = 10'000'000;  // more than three days of play
// Caps both the events and the checkpoints read, so a damaged file cannot make either list grow
// without bound.
constexpr size_t kMaxEvents = 1'000'000;
// Caps the texts one replay may carry; reading a further text event fails.
constexpr size_t kMaxTexts = 1000;
// The longest line read, in bytes; a longer one is refused as damaged.
constexpr qsizetype kMaxLine = 1024;
// A text's UTF-8 bytes, and its percent-encoded form at most three times as long.
constexpr qsizetype kMaxTextBytes = 256;
// The numbers after a checkpoint's hash: the score, seven 16-bit counts and the creature flag.
constexpr int kSummaryFields = 9;

// Characters a text keeps as they are besides letters and digits: dates stay readable.
const QByteArray kPlainInText = QByteArrayLiteral("/:+");

// An empty text is written "=", since an empty word would stop the reading; an encoded text never
// holds "=" or a space, which become "%3D" and "%20", e.g. "a=b c" becomes "a%3Db%20c".
QByteArray EncodeText(const QString& text) {
  if (text.isEmpty()) return QByteArrayLiteral("=");
  return text.toUtf8().toPercentEncoding(kPlainInText);
}

void AppendSummary(QByteArray& out, const Checkpoint& c) {
  const WorldSummary& s = c.summary;
  char line[160];
  // %016llx pads the hash to the 16 hex digits Words::Hex insists on; the creature is written 0 or
  // 1, the only values ReadSummary takes.
  const int n =
      std::snprintf(line, sizeof line, " %016llx %d %d %d %d %d %d %d %d %d",
                    static_cast<unsigned long long>(c.hash), s.score, s.strength, s.shipX,
                    s.submarines, s.aircraft, s.charges, s.bombs, s.explosions, s.creature ? 1 : 0);
  out.append(line, n);
}

// The version a header is written in: the oldest that holds it.
int32_t FormatVersionOf(const TapeHeader& h) {
  return h.ticketId.isEmpty() ? kReplayFormatVersion : kTicketedReplayFormatVersion;
}

void AppendHeader(QByteArray& out, const TapeHeader& h) {
  out += kMagic.data();
  out += ' ' + QByteArray::number(FormatVersionOf(h)) + '\n';
  out += "rules " + QByteArray::number(h.rulesVersion) + '\n';
  out += "game " + EncodeText(h.gameVersion) + ' ' + EncodeText(h.gameCommit) + '\n';
  out += "language " + EncodeText(h.language) + '\n';
  out += "recorded " + EncodeText(h.recorded) + '\n';
  if (!h.ticketId.isEmpty()) out += "ticket " + EncodeText(h.ticketId) + '\n';
  // Places 1 to kLast; entry 0 of scores is neither written nor read.
  for (int i = 1; i <= ScoreTable::kLast; ++i) {
    const ScoreRec& e = h.scores[i];
    out += "score " + QByteArray::number(i) + ' ' + QByteArray::number(e.Points) + ' ' +
           EncodeText(e.Date) + ' ' + EncodeText(e.Name) + '\n';
  }
}

void AppendEvent(QByteArray& out, const TapeEvent& e, const QString* text) {
  const TapeKindInfo& info = InfoOf(e.kind);
  char line[96];
  // Every event line starts with its frame and its kind's one-letter code; the operands its kind
  // takes follow.
  int n = std::snprintf(line, sizeof line, "%d %c", e.frame, info.letter);
  switch (info.operands) {
    case TapeOperands::None:
      break;
    case TapeOperands::Number:
    case TapeOperands::Count:
    case TapeOperands::Flag:
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %d", e.value);
      break;
    case TapeOperands::Seed:
      // Written unsigned so a negative value comes back through ReadEvent's uint32 read, e.g. -1
      // is written 4294967295.
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %u",
                         static_cast<uint32_t>(e.value));
      break;
    case TapeOperands::KeyFlag:
      // The modulo keeps the index inside kKeyLetters; ReadEvent turns the letter back into its
      // index.
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %c %d",
                         kKeyLetters[static_cast<size_t>(e.value) % kGameKeys], e.extra);
      break;
    case TapeOperands::CommandOffset: {
      const std::string_view name = CommandName(static_cast<Command>(e.value));
      n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %.*s %d",
                         static_cast<int>(name.size()), name.data(), e.extra);
      break;
    }
    case TapeOperands::Text:
    case TapeOperands::TextOrNone:
      out.append(line, n);
      // A text event with no text is written with nothing after its letter, which ReadEvent reads
      // back as a cancelled TextOrNone.
      if (text) out += ' ' + EncodeText(*text);
      out += '\n';
      return;
  }
  out.append(line, n);
  out += '\n';
}

void AppendCheckpoint(QByteArray& out, const char* kind, const Checkpoint& c,
                      std::span<const FrameHash> frames) {
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%d %s", c.frame, kind);
  out.append(line, n);
  AppendSummary(out, c);
  out.append(' ');
  // A checkpoint that adds no frames writes "-", since an empty word cannot be read.
  if (frames.empty()) out.append('-');
  for (FrameHash h : frames) {
    char hex[8];
    // Each hash takes four hex digits, all joined into one word, e.g. 0x1a and 0xbeef give
    // "001abeef".
    out.append(hex, std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(h)));
  }
  out.append('\n');
}

// The brief hashes of the frames a checkpoint line covers, in the tape's list.
std::span<const FrameHash> FramesBetween(const Tape& tape, int32_t after, int32_t upTo) {
  const auto size = static_cast<int32_t>(tape.frameHashes.size());
  // Clamping keeps the span inside the list, e.g. with 5 hashes, after 3 and upTo 9 give the
  // hashes at 3 and 4, and upTo below after gives none.
  const int32_t from = std::clamp(after, 0, size);
  const int32_t to = std::clamp(upTo, from, size);
  return std::span(tape.frameHashes)
      .subspan(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

void AppendRecord(QByteArray& out, int32_t frame, const TapeRecord& r) {
  out += QByteArray::number(frame) + " r " + QByteArray::number(r.place) + ' ' +
         QByteArray::number(r.points) + ' ' + EncodeText(r.date) + ' ' + EncodeText(r.name) + '\n';
}

// One line's words, read from the left; every read checks what it takes.
class Words {
 public:
  explicit Words(QByteArrayView line) : line_(line) {}

  // Words are split on single spaces; a leading space, or two in a row, yields an empty word and
  // so false, which makes such a line damaged.
  bool Next(QByteArrayView& word) {
    if (pos_ >= line_.size()) return false;
    qsizetype end = line_.indexOf(' ', pos_);
    if (end < 0) end = line_.size();
    word = line_.sliced(pos_, end - pos_);
    // Past the space, or one past the end of the line, which AtEnd also counts as the end.
    pos_ = end + 1;
    return !word.isEmpty();
  }
  bool AtEnd() const { return pos_ >= line_.size(); }

  // Reads into int64 so the range check comes before narrowing; lo and hi default to T's own
  // range, e.g. Number<int32_t>(x, 0, 1) takes only "0" or "1".
  template <typename T>
  bool Number(T& value, T lo = std::numeric_limits<T>::min(),
              T hi = std::numeric_limits<T>::max()) {
    QByteArrayView w;
    if (!Next(w)) return false;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The parse must reach the word's end: "12x" is refused, not read as 12.
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return false;
    value = static_cast<T>(v);
    return true;
  }
  bool Hex(uint64_t& value) {
    QByteArrayView w;
    // Exactly 16 digits, as AppendSummary writes them.
    if (!Next(w) || w.size() != 16) return false;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, 16);
    return ec == std::errc() && end == w.data() + w.size();
  }
  bool Text(QString& text) {
    QByteArrayView w;
    // Before decoding a word may be three times kMaxTextBytes long, every byte escaped as %XX.
    if (!Next(w) || w.size() > 3 * kMaxTextBytes) return false;
    if (w == "=") {
      text.clear();
      return true;
    }
    for (char ch : w)
      if (ch <= ' ' || ch > '~' || ch == '=') return false;
    const QByteArray bytes = QByteArray::fromPercentEncoding(w.toByteArray());
    if (bytes.size() > kMaxTextBytes) return false;
    text = QString::fromUtf8(bytes);
    // Only valid UTF-8: a text read is written back as it was.
    return text.toUtf8() == bytes;
  }

 private:
  QByteArrayView line_;
  qsizetype pos_ = 0;
};

// The leaderboard entry a game made, as AppendRecord writes it after the frame and the
// letter "r".
bool ReadRecord(Words& w, TapeRecord& r) {
  // A place outside 1 to kLast, or anything after the name, rejects the record.
  return w.Number<int32_t>(r.place, 1, ScoreTable::kLast) && w.Number(r.points) && w.Text(r.date) &&
         w.Text(r.name) && w.AtEnd();
}

bool ReadSummary(Words& w, Checkpoint& c) {
  int32_t v[kSummaryFields];
  if (!w.Hex(c.hash)) return false;
  // Every number is read within two billion either way, then all but the score must fit 16 bits.
  for (int32_t& x : v)
    if (!w.Number<int32_t>(x, -2'000'000'000, 2'000'000'000)) return false;
  for (int i = 1; i < kSummaryFields; ++i)
    if (v[i] < -32768 || v[i] > 32767) return false;
  WorldSummary& s = c.summary;
  s.score = v[0];
  s.strength = static_cast<int16_t>(v[1]);
  s.shipX = static_cast<int16_t>(v[2]);
  s.submarines = static_cast<int16_t>(v[3]);
  s.aircraft = static_cast<int16_t>(v[4]);
  s.charges = static_cast<int16_t>(v[5]);
  s.bombs = static_cast<int16_t>(v[6]);
  s.explosions = static_cast<int16_t>(v[7]);
  // The creature flag is only 0 or 1, as AppendSummary writes it.
  if (v[8] != 0 && v[8] != 1) return false;
  s.creature = v[8] == 1;
  return true;
}

// The brief hashes of exactly `count` frames, appended to `hashes`.
bool ReadFrameHashes(Words& w, int32_t count, std::vector<FrameHash>& hashes) {
  QByteArrayView word;
  // The hashes are the checkpoint line's last word.
  if (!w.Next(word) || !w.AtEnd()) return false;
  // "-" stands only for a checkpoint that adds no frames.
  if (word == "-") return count == 0;
  // `count` is the frames since the hashes already read, e.g. a checkpoint at frame 60 after 50
  // hashes needs 10 hashes, a 40-digit word.
  if (count <= 0 || word.size() != 4 * static_cast<qsizetype>(count)) return false;
  for (qsizetype i = 0; i < word.size(); i += 4) {
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(word.data() + i, word.data() + i + 4, v, 16);
    if (ec != std::errc() || end != word.data() + i + 4) return false;
    hashes.push_back(static_cast<FrameHash>(v));
  }
  return true;
}

ReplayRead Fail(int line, const QString& why, ReplayFault fault = ReplayFault::kDamaged) {
  ReplayRead r;
  r.error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(why) : why;
  r.fault = fault;
  return r;
}

// Reads one event line after its frame; false when it is none.
bool ReadEvent(Words& w, QByteArrayView kind, Tape& tape, TapeEvent& e, bool& isEvent) {
  // Only a single known letter is an event; isEvent tells the caller whether to call the line a
  // damaged event or of an unknown kind.
  const TapeKindInfo* info = kind.size() == 1 ? KindOfLetter(kind[0]) : nullptr;
  isEvent = info != nullptr;
  if (!info) return false;
  e.kind = info->kind;
  switch (info->operands) {
    case TapeOperands::None:
      return w.AtEnd();
    case TapeOperands::Number:
      return w.Number(e.value) && w.AtEnd();
    case TapeOperands::Count:
      // A count is never negative.
      return w.Number<int32_t>(e.value, 0) && w.AtEnd();
    case TapeOperands::Flag:
      return w.Number<int32_t>(e.value, 0, 1) && w.AtEnd();
    case TapeOperands::Seed: {
      uint32_t seed = 0;
      if (!w.Number<uint32_t>(seed) || !w.AtEnd()) return false;
      // Cast back to int32, the reverse of AppendEvent's unsigned write.
      e.value = static_cast<int32_t>(seed);
      return true;
    }
    case TapeOperands::KeyFlag: {
      QByteArrayView letter;
      if (!w.Next(letter) || letter.size() != 1) return false;
      const char* found = std::find(std::begin(kKeyLetters), std::end(kKeyLetters), letter[0]);
      if (found == std::end(kKeyLetters)) return false;
      // The key is stored as its index in kKeyLetters.
      e.value = static_cast<int32_t>(found - std::begin(kKeyLetters));
      return w.Number<int32_t>(e.extra, 0, 1) && w.AtEnd();
    }
    case TapeOperands::TextOrNone:
      // With no word left the event is cancelled: e.text and e.value keep their defaults.
      if (w.AtEnd()) return true;  // cancelled
      [[fallthrough]];
    case TapeOperands::Text: {
      QString text;
      if (!w.Text(text) || !w.AtEnd() || tape.texts.size() >= kMaxTexts) return false;
      // e.text indexes the text just appended to tape.texts, and e.value is set to 1.
      e.text = static_cast<int32_t>(tape.texts.size());
      e.value = 1;
      tape.texts.push_back(text);
      return true;
    }
    case TapeOperands::CommandOffset: {
      QByteArrayView name;
      if (!w.Next(name)) return false;
      const std::optional<Command> command =
          CommandFromName(std::string_view(name.data(), static_cast<size_t>(name.size())));
      if (!command) return false;
      e.value = static_cast<int32_t>(*command);
      return w.Number(e.extra) && w.AtEnd();
    }
  }
  return false;
}

}  // namespace

QByteArray FormatReplay(const Tape& tape) {
  QByteArray out;
  AppendHeader(out, tape.header);
  size_t nextCheckpoint = 0;
  // The frame up to which frame hashes have been written; each checkpoint line carries those after
  // it.
  int32_t checkedUpTo = 0;
  // Writes every checkpoint before `frame`, each with the hashes since the one before.
  auto checkpointsUpTo = [&](int32_t frame) {
    while (nextCheckpoint < tape.checkpoints.size() &&
           tape.checkpoints[nextCheckpoint].frame < frame) {
      const Checkpoint& c = tape.checkpoints[nextCheckpoint++];
      AppendCheckpoint(out, "h", c, FramesBetween(tape, checkedUpTo, c.frame));
      checkedUpTo = c.frame;
    }
  };
  for (const TapeEvent& e : tape.events) {
    // A checkpoint is taken as its frame ends: after the frame's own events and before
    // the commands that follow it, as a recording writes it.
    checkpointsUpTo(e.kind == TapeKind::Command ? e.frame + 1 : e.frame);
    AppendEvent(out, e, e.text >= 0 ? &tape.texts[static_cast<size_t>(e.text)] : nullptr);
  }
  // Checkpoints after the last event still come before the record and the end line.
  checkpointsUpTo(std::numeric_limits<int32_t>::max());
  // The record line takes the end's frame, so the frame numbers never go backwards before the end
  // line.
  if (tape.record) AppendRecord(out, tape.end.frame, *tape.record);
  AppendCheckpoint(out, "end", tape.end, FramesBetween(tape, checkedUpTo, tape.end.frame));
  return out;
}

ReplayRead ParseReplay(QByteArrayView bytes) {
  // The size is checked before any reading, so an oversized buffer costs nothing.
  if (bytes.size() > kMaxReplayBytes)
    return Fail(0,
                QStringLiteral("the file is larger than any replay (%1 bytes)").arg(bytes.size()),
                ReplayFault::kTooLarge);
  Tape tape;
  TapeHeader& h = tape.header;
  qsizetype pos = 0;
  int lineNo = 0;
  bool ended = false;
  // Frame numbers may repeat across lines but never fall.
  int32_t lastFrame = 0;
  bool sawTick = false;
  // One when the format carries a ticket line, which pushes the score lines down by one.
  int ticketLines = 0;
  while (pos < bytes.size()) {
    ++lineNo;
    qsizetype end = bytes.indexOf('\n', pos);
    // The last line too must end with a newline, else the file counts as cut off.
    if (end < 0)
      return Fail(lineNo, QStringLiteral("the file is cut off in the middle of a line"),
                  ReplayFault::kCutOff);
    const QByteArrayView line = bytes.sliced(pos, end - pos);
    pos = end + 1;
    if (line.size() > kMaxLine) return Fail(lineNo, QStringLiteral("the line is far too long"));
    // The end line must be the last line of all.
    if (ended) return Fail(lineNo, QStringLiteral("something follows the end line"));
    Words w(line);
    QByteArrayView first;
    if (!w.Next(first)) return Fail(lineNo, QStringLiteral("the line is empty or damaged"));

    if (lineNo == 1) {
      // The header has a fixed order: magic and version, rules, game, language, recorded date, a
      // ticket in the ticketed format, then kLast score lines.
      if (first != kMagic.data() || !w.Number<int32_t>(h.formatVersion) || !w.AtEnd())
        return Fail(0, QStringLiteral("this is no Torvane replay"));
      if (h.formatVersion != kReplayFormatVersion &&
          h.formatVersion != kTicketedReplayFormatVersion)
        return Fail(0,
                    QStringLiteral("the replay's format version %1 is unknown to this game, "
                                   "which reads versions %2 to %3")
                        .arg(h.formatVersion)
                        .arg(kReplayFormatVersion)
                        .arg(kTicketedReplayFormatVersion),
                    ReplayFault::kOtherFormat);
      // A ranked game's file names its ticket after the recording's date.
      if (h.formatVersion == kTicketedReplayFormatVersion) ticketLines = 1;
      continue;
    }
    if (lineNo == 2) {
      if (first != "rules" || !w.Number<int32_t>(h.rulesVersion) || !w.AtEnd())
        return Fail(lineNo, QStringLiteral("the rules' version is missing"));
      // A rules mismatch is its own fault, not damage, and stops the reading at once.
      if (h.rulesVersion != kRulesVersion)
        return Fail(0,
                    QStringLiteral("the game was recorded under rules version %1 and this game "
                                   "plays version %2: it would play it wrong, so it does not "
                                   "play it")
                        .arg(h.rulesVersion)
                        .arg(kRulesVersion),
                    ReplayFault::kOtherRules);
      continue;
    }
    if (lineNo == 3) {
      if (first != "game" || !w.Text(h.gameVersion) || !w.Text(h.gameCommit) || !w.AtEnd())
        return Fail(lineNo, QStringLiteral("the game's version is missing or damaged"));
      continue;
    }
    if (lineNo == 4) {
      if (first != "language" || !w.Text(h.language) || !w.AtEnd())
        return Fail(lineNo, QStringLiteral("the language is missing or damaged"));
      continue;
    }
    if (lineNo == 5) {
      if (first != "recorded" || !w.Text(h.recorded) || !w.AtEnd())
        return Fail(lineNo, QStringLiteral("the recording's date is missing or damaged"));
      continue;
    }
    if (lineNo <= 5 + ticketLines) {
      if (first != "ticket" || !w.Text(h.ticketId) || !w.AtEnd() || !IsTicketId(h.ticketId))
        return Fail(lineNo, QStringLiteral("the ticket is missing or damaged"));
      continue;
    }
    if (lineNo <= 5 + ticketLines + ScoreTable::kLast) {
      const int place = lineNo - 5 - ticketLines;
      int32_t n = 0;
      ScoreRec& e = h.scores[place];
      // Each score line must name the very place its line stands for.
      if (first != "score" || !w.Number<int32_t>(n, place, place) || !w.Number(e.Points) ||
          !w.Text(e.Date) || !w.Text(e.Name) || !w.AtEnd())
        return Fail(lineNo,
                    QStringLiteral("leaderboard entry %1 is missing or damaged").arg(place));
      continue;
    }

    int32_t frame = 0;
    {
      const auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), frame);
      if (ec != std::errc() || p != first.data() + first.size() || frame < 0 || frame > kMaxFrame)
        return Fail(lineNo, QStringLiteral("the frame number is damaged or out of range"));
    }
    // Equal frames are allowed, as one frame can hold several events.
    if (frame < lastFrame) return Fail(lineNo, QStringLiteral("the frame numbers go backwards"));
    lastFrame = frame;
    QByteArrayView kind;
    if (!w.Next(kind)) return Fail(lineNo, QStringLiteral("the line names no event"));

    if (kind == "h" || kind == "end") {
      Checkpoint c;
      c.frame = frame;
      // The checkpoint must bring exactly one hash for each frame since those already read, e.g.
      // after a checkpoint at frame 50 the next at 60 brings 10.
      const auto covered = static_cast<int32_t>(tape.frameHashes.size());
      if (!ReadSummary(w, c) || !ReadFrameHashes(w, frame - covered, tape.frameHashes))
        return Fail(lineNo, QStringLiteral("the checkpoint is damaged"));
      if (kind == "end") {
        tape.end = c;
        ended = true;
      } else {
        // Checkpoint frames rise strictly.
        if (!tape.checkpoints.empty() && tape.checkpoints.back().frame >= frame)
          return Fail(lineNo, QStringLiteral("two checkpoints for one frame"));
        if (tape.checkpoints.size() >= kMaxEvents)
          return Fail(lineNo, QStringLiteral("more checkpoints than any game makes"));
        tape.checkpoints.push_back(c);
      }
      continue;
    }
    if (kind == "r") {
      TapeRecord r;
      // A tape holds at most one record line.
      if (tape.record || !ReadRecord(w, r))
        return Fail(lineNo, QStringLiteral("the leaderboard entry made is damaged"));
      tape.record = r;
      continue;
    }
    TapeEvent e;
    e.frame = frame;
    bool isEvent = false;
    if (!ReadEvent(w, kind, tape, e, isEvent))
      return Fail(lineNo, isEvent ? QStringLiteral("the event is damaged")
                                  : QStringLiteral("the line is of no kind this game knows"));
    // The frame-tick event appears at most once, and only at frame 1.
    if (e.kind == TapeKind::FrameTick) {
      if (sawTick || frame != 1)
        return Fail(lineNo, QStringLiteral("the first frame is misplaced"));
      sawTick = true;
    }
    if (tape.events.size() >= kMaxEvents)
      return Fail(lineNo, QStringLiteral("more events than any game makes"));
    tape.events.push_back(e);
  }
  // lineNo is 0 only for an empty file; fewer lines than the header needs means the file was cut
  // short within it.
  if (lineNo <= 5 + ticketLines + ScoreTable::kLast)
    return Fail(0,
                lineNo == 0 ? QStringLiteral("the file is empty")
                            : QStringLiteral("the file is cut off in its header"),
                ReplayFault::kCutOff);
  if (!ended)
    return Fail(0, QStringLiteral("the file is cut off: it has no end line"), ReplayFault::kCutOff);
  // A game that ran any frames must carry its first-frame event.
  if (tape.end.frame > 0 && !sawTick)
    return Fail(0, QStringLiteral("the replay has frames but no first frame"));
  if (!tape.checkpoints.empty() && tape.checkpoints.back().frame > tape.end.frame)
    return Fail(0, QStringLiteral("a checkpoint lies beyond the end"));
  ReplayRead r;
  r.tape = std::move(tape);
  return r;
}

ReplayRead ReadReplay(const QString& path) {
  QFile file;
  QString why;
  // A folder, pipe, device or socket is refused here, before anything is read.
  if (!OpenRegularFile(path, file, why)) return Fail(0, why);
  // Reads one byte past the limit, to tell a file that is too large without reading it all.
  const QByteArray bytes = file.read(kMaxReplayBytes + 1);
  if (bytes.size() > kMaxReplayBytes)
    return Fail(0, QStringLiteral("the file is larger than any replay"), ReplayFault::kTooLarge);
  return ParseReplay(bytes);
}

namespace {

// The last lines of a file, which hold its record and its end; empty when it cannot be read.
QByteArray TailOf(const QString& path) {
  QFile file;
  QString why;
  if (!OpenRegularFile(path, file, why)) return {};
  constexpr qint64 kTail = 2048;
  // Only the last 2048 bytes are read, e.g. a 10000-byte file is read from byte 7952.
  if (file.size() > kTail) file.seek(file.size() - kTail);
  return file.read(kTail);
}

}  // namespace

bool IsFinishedReplay(const QString& path) {
  const QByteArray tail = TailOf(path);
  // Searching from size - 2 skips the final newline, so lastLine is where the last line starts, or
  // 0 when the tail holds one line.
  const qsizetype lastLine = tail.lastIndexOf('\n', tail.size() - 2) + 1;
  Words w(QByteArrayView(tail).sliced(lastLine));
  QByteArrayView frame, kind;
  // The trailing newline shows the end line was written whole; only its first two words are
  // checked, and an unreadable file's empty tail gives false.
  return tail.endsWith('\n') && w.Next(frame) && w.Next(kind) && kind == "end";
}

std::optional<TapeRecord> ReadRecordOf(const QString& path) {
  // The first piece may begin mid-line after the seek; only a line whose second word is "r" and
  // whose rest reads as a record is taken.
  for (const QByteArray& line : TailOf(path).split('\n')) {
    Words w(line);
    QByteArrayView frame, kind;
    TapeRecord r;
    if (w.Next(frame) && w.Next(kind) && kind == "r" && ReadRecord(w, r)) return r;
  }
  return std::nullopt;
}

ReplayFileSink::ReplayFileSink(Finished onFinished) : onFinished_(std::move(onFinished)) {
  // Room for the lines held between write-outs, so they rarely reallocate.
  held_.reserve(256 * 1024);
}

void ReplayFileSink::Open(const QString& path) {
  path_ = path;
  // With no path the recording is dropped at once, and later calls return early.
  if (path_.isEmpty()) Drop(QStringLiteral("there is no folder to keep it in"));
}

void ReplayFileSink::Begin(const TapeHeader& header) {
  // The header is written once, however often Begin is called.
  if (begun_) return;
  begun_ = true;
  AppendHeader(held_, header);
}

void ReplayFileSink::Event(const TapeEvent& event, const QString* text) {
  if (failed_) return;
  AppendEvent(held_, event, text);
}

void ReplayFileSink::AtCheckpoint(const Checkpoint& checkpoint, std::span<const FrameHash> frames) {
  if (failed_) return;
  // Lines are held in memory and reach the file only at checkpoints and at the finish.
  AppendCheckpoint(held_, "h", checkpoint, frames);
  WriteOut();
}

void ReplayFileSink::Finish(const std::optional<TapeRecord>& record, const Checkpoint& end,
                            std::span<const FrameHash> frames, const ScoreTable& standing) {
  if (!failed_) {
    // The record goes before the end line, in the order FormatReplay writes.
    if (record) AppendRecord(held_, end.frame, *record);
    AppendCheckpoint(held_, "end", end, frames);
    WriteOut();
    file_.close();
  }
  // The callback always runs, with an empty path when the recording failed.
  if (onFinished_) onFinished_(failed_ ? QString() : path_, standing);
}

void ReplayFileSink::Drop(const QString& why) {
  qCInfo(lcStore).noquote() << "recording dropped:" << why;
  failed_ = true;
  // Frees the held bytes; failed_ makes every later append return early.
  held_ = QByteArray();
}

bool ReplayFileSink::Create() {
  // A new file only, under a name nothing has: a name taken since it was chosen (a file, a
  // link planted there) is left alone, and the game's next name is tried.
  for (int tries = 0; tries < kGameNamesTried; ++tries) {
    QString why;
    bool taken = false;
    if (CreateNewFile(path_, file_, why, taken)) return true;
    // Only a taken name leads to the game's next name; any other error, or no next name, drops the
    // recording.
    const QString next = taken ? NextGameFilePath(path_) : QString();
    if (next.isEmpty()) {
      Drop(QStringLiteral("cannot create %1: %2").arg(path_, why));
      return false;
    }
    qCInfo(lcStore) << path_ << "is taken; trying" << next;
    path_ = next;
  }
  Drop(QStringLiteral("no free name near %1").arg(path_));
  return false;
}

void ReplayFileSink::WriteOut() {
  if (failed_ || path_.isEmpty()) return;  // held until the folder is known
  // The file is created at the first write-out, so a recording dropped before then leaves no file.
  if (!file_.isOpen() && !Create()) return;
  if (file_.write(held_) != held_.size()) {
    const QString why = file_.errorString();
    // Removes the half-written file, unless something else has taken its name meanwhile.
    RemoveOpenFile(path_, file_);
    file_.close();
    Drop(QStringLiteral("cannot write %1: %2").arg(path_, why));
    return;
  }
  held_.resize(0);  // keeps the capacity: the next second's lines need no allocation
}

}  // namespace torvane
