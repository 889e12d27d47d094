// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/score_records.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace torvane {

namespace {

// Opening a converter costs more than converting a record: one serves a whole file, and
// the decoder's errors, which reading ignores, carry nothing from one text to the next.
// An encoder keeps its error for good once it has met an unencodable character (resetting
// its state closes the converter), so a new one takes over after an error.
using Encoder = std::optional<QStringEncoder>;

// The GBK form of a text, at most kTextBytes long: cut before the first character that
// would not fit whole; a character GBK cannot hold becomes "?".
QByteArray Encode(Encoder& gbk, QStringView text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.size();) {
    // One whole character at a time, surrogate pairs included, so a cut never splits one.
    const qsizetype width =
        (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    if (!gbk || gbk->hasError()) gbk.emplace(kAnsiCodePage, QStringEncoder::Flag::Stateless);
    QByteArray piece = gbk->encode(text.mid(i, width));
    if (gbk->hasError() || piece.isEmpty()) piece = QByteArrayLiteral("?");
    if (out.size() + piece.size() > kTextBytes) break;
    out += piece;
    i += width;
  }
  return out;
}

void PutText(Encoder& gbk, char* record, const QString& text) {
  const QByteArray bytes = Encode(gbk, text);
  qToLittleEndian<quint16>(static_cast<quint16>(bytes.size()), record);
  std::copy(bytes.begin(), bytes.end(), record + 2);
}

QString TakeText(QStringDecoder& gbk, const char* record) {
  const int length = qFromLittleEndian<quint16>(record);
  if (length > kTextBytes) return {};  // a damaged record
  return gbk.decode(QByteArrayView(record + 2, length));
}

}  // namespace

QString RecordDate(const QLocale& locale, QDate date) {
  const QString text = locale.toString(date, QLocale::ShortFormat);
  QStringEncoder gbk(kAnsiCodePage);
  const QByteArray bytes = gbk.encode(text);
  if (!gbk.hasError() && bytes.size() <= kTextBytes) return text;
  return date.toString(Qt::ISODate);
}

QByteArray EncodeScores(const ScoreTable& scores) {
  Encoder gbk;
  QByteArray file(kScoreFileSize, '\0');
  char* record = file.data();
  for (const ScoreRec& entry : scores) {
    PutText(gbk, record, entry.Name);
    qToLittleEndian<qint32>(entry.Points, record + kRecordSize);
    PutText(gbk, record + 2 * kRecordSize, entry.Date);
    record += kRecordsPerEntry * kRecordSize;
  }
  return file;
}

ScoreTable DecodeScores(QByteArrayView bytes) {
  QByteArray file(kScoreFileSize, '\0');
  std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), kScoreFileSize), file.data());
  QStringDecoder gbk(kAnsiCodePage, QStringDecoder::Flag::Stateless);
  ScoreTable scores;
  const char* record = file.constData();
  for (ScoreRec& entry : scores) {
    entry.Name = TakeText(gbk, record);
    entry.Points = qFromLittleEndian<qint32>(record + kRecordSize);
    entry.Date = TakeText(gbk, record + 2 * kRecordSize);
    record += kRecordsPerEntry * kRecordSize;
  }
  return scores;
}

}  // namespace torvane
