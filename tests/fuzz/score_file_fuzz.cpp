// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as data.dat, and names as a player may type them, through the leaderboard's
// reading, the new-record dialogue and writing. Each input is read as a file, written and
// read again; a name taken from its bytes is entered at the prompt and the table written
// and read again. Any broken property stops the run with a message.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "game/high_score.h"
#include "store/score_records.h"
#include "support/fakes.h"

namespace torvane {
namespace {

void Require(bool holds, const char* property, int entry = 0) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s (entry %d)\n", property, entry);
  std::abort();
}

// Bytes of the file from `offset`, those past its end read as zero.
QByteArray Field(QByteArrayView file, qsizetype offset, qsizetype size) {
  QByteArray out(size, '\0');
  for (qsizetype i = 0; i < size && offset + i < file.size(); ++i) out[i] = file[offset + i];
  return out;
}

qsizetype EntryOffset(int k) {
  return (k - 1) * kRecordsPerEntry * kRecordSize;
}

int32_t PointsIn(QByteArrayView file, int k) {
  return qFromLittleEndian<qint32>(Field(file, EntryOffset(k) + kRecordSize, 4).constData());
}

// The text of a record when its bytes decode without a fault; nothing otherwise.
std::optional<QString> CleanText(QByteArrayView file, qsizetype offset) {
  const QByteArray head = Field(file, offset, 2);
  const int length = qFromLittleEndian<quint16>(head.constData());
  if (length > kTextBytes) return std::nullopt;
  // A converter keeps its error for good: a new one after each error.
  static std::optional<QStringDecoder> gbk;
  if (!gbk || gbk->hasError()) gbk.emplace(kAnsiCodePage, QStringDecoder::Flag::Stateless);
  const QString text = gbk->decode(Field(file, offset + 2, length));
  if (gbk->hasError()) return std::nullopt;
  return text;
}

// Every text record of a written file holds at most 16 bytes and only whole characters.
void CheckWritten(const QByteArray& file) {
  Require(file.size() == kScoreFileSize, "the file written is 540 bytes");
  for (int k = 1; k <= ScoreTable::kLast; ++k) {
    for (qsizetype offset : {EntryOffset(k), EntryOffset(k) + 2 * kRecordSize}) {
      const int length = qFromLittleEndian<quint16>(file.constData() + offset);
      Require(length <= kTextBytes, "a written text holds at most 16 bytes", k);
      Require(CleanText(file, offset).has_value(), "a written text splits no character", k);
    }
  }
}

// The bytes of one character in GBK; 0 when GBK cannot hold it.
int GbkWidth(QStringView character) {
  static std::optional<QStringEncoder> gbk;
  if (!gbk || gbk->hasError()) gbk.emplace(kAnsiCodePage, QStringEncoder::Flag::Stateless);
  const QByteArray bytes = gbk->encode(character);
  return gbk->hasError() ? 0 : static_cast<int>(bytes.size());
}

// `stored` is `typed` cut before the first character that does not fit in 16 bytes, each
// character GBK cannot hold standing as "?".
void CheckStoredName(const QString& typed, const QString& stored) {
  qsizetype at = 0;
  int bytes = 0;
  for (qsizetype start = 0; start < typed.size();) {
    const bool pair = typed[start].isHighSurrogate() && start + 1 < typed.size() &&
                      typed[start + 1].isLowSurrogate();
    const QStringView character = QStringView(typed).mid(start, pair ? 2 : 1);
    start += character.size();
    const int gbk = GbkWidth(character);
    const bool encodable = gbk > 0;
    const int width = encodable ? gbk : 1;
    if (bytes + width > kTextBytes) break;
    Require(at < stored.size(), "the name is kept up to 16 bytes");
    Require(encodable ? QStringView(stored).mid(at, character.size()) == character
                      : stored[at] == QLatin1Char('?'),
            "the name is kept character by character");
    at += encodable ? character.size() : 1;
    bytes += width;
  }
  Require(at == stored.size(), "the name gains nothing");
}

void WriteAndReadAgain(QByteArrayView input, const ScoreTable& first) {
  const QByteArray written = EncodeScores(first);
  CheckWritten(written);
  const ScoreTable second = DecodeScores(written);
  for (int k = 1; k <= ScoreTable::kLast; ++k) {
    Require(first[k].Points == PointsIn(input, k), "points are read as stored", k);
    Require(second[k].Points == first[k].Points, "points survive", k);
    const std::optional<QString> name = CleanText(input, EntryOffset(k));
    const std::optional<QString> date = CleanText(input, EntryOffset(k) + 2 * kRecordSize);
    if (name) Require(first[k].Name == *name && second[k].Name == *name, "a clean name", k);
    if (date) Require(first[k].Date == *date && second[k].Date == *date, "a clean date", k);
  }
  Require(EncodeScores(second) == written, "writing again changes nothing");
}

// The bytes as a player's answers at the name prompt: as UTF-16 (lone surrogates and all)
// and as UTF-8; a plain name ends the prompt if both are refused.
void EnterName(QByteArrayView input, const ScoreTable& before) {
  World w;
  w.Scores = before;
  const int32_t fifth = before[5].Points;
  w.Score = input.size() % 2 || fifth == std::numeric_limits<int32_t>::max()
                ? std::numeric_limits<int32_t>::max()
                : std::max(fifth + 1, 1);
  int place = 0;
  for (int i = ScoreTable::kLast; i >= 1; --i)
    if (w.Score > before[i].Points) place = i;

  const qsizetype units = std::min<qsizetype>(input.size() / 2, 20);
  QString utf16(units, Qt::Uninitialized);
  for (qsizetype i = 0; i < units; ++i)
    utf16[i] = QChar(qFromLittleEndian<quint16>(input.data() + 2 * i));
  const QString utf8 = QString::fromUtf8(input.last(std::min<qsizetype>(input.size(), 24)));
  const QList<QString> answers = {utf16, utf8, QStringLiteral("x")};

  testing::RecordingDialogs dialogs;
  testing::RecordingOutside outside;
  dialogs.yesNoAnswers = {true};
  for (const QString& a : answers) dialogs.textAnswers.push_back(a);
  CheckHighScore(w, dialogs, outside, outside);

  if (place == 0) {
    Require(dialogs.boxes.empty() && !w.ExitPending, "no place, no question");
    return;
  }
  qsizetype accepted = 0;
  while (answers[accepted].isEmpty() || answers[accepted].size() > kMaxNameLength) ++accepted;
  Require(dialogs.boxes.size() == static_cast<size_t>(accepted) + 2,
          "the prompt comes back until a name of 1 to 16 characters");
  const QString& name = answers[accepted];
  Require(w.ExitPending && outside.events == std::vector<std::string>{"show"},
          "the new table is shown");
  for (int k = 1; k <= ScoreTable::kLast; ++k) {
    const ScoreRec& expected = k < place ? before[k] : k > place ? before[k - 1] : w.Scores[k];
    Require(w.Scores[k].Points == (k == place ? w.Score : expected.Points), "places", k);
    Require(w.Scores[k].Name == (k == place ? name : expected.Name), "names", k);
  }

  const QByteArray written = EncodeScores(w.Scores);
  CheckWritten(written);
  const ScoreTable back = DecodeScores(written);
  CheckStoredName(name, back[place].Name);
  Require(back[place].Points == w.Score, "the new points survive", place);
  Require(back[place].Date == outside.today, "the date survives", place);
}

}  // namespace
}  // namespace torvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const torvane::ScoreTable read = torvane::DecodeScores(input);
  torvane::WriteAndReadAgain(input, read);
  torvane::EnterName(input, read);
  return 0;
}
