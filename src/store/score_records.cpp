#include "store/score_records.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace torvane {

namespace {

constexpr const char* kAnsiCodePage = "GBK";

void PutText(char* record, const QString& text) {
  const QByteArray bytes = EncodeAnsiText(text);
  qToLittleEndian<quint16>(static_cast<quint16>(bytes.size()), record);
  std::copy(bytes.begin(), bytes.end(), record + 2);
}

QString TakeText(const char* record) {
  const int length = qFromLittleEndian<quint16>(record);
  if (length > kTextBytes) return {};  // a damaged record
  QStringDecoder gbk(kAnsiCodePage, QStringDecoder::Flag::Stateless);
  return gbk.decode(QByteArrayView(record + 2, length));
}

}  // namespace

QByteArray EncodeAnsiText(QStringView text, int maxBytes) {
  std::optional<QStringEncoder> gbk;
  QByteArray out;
  for (qsizetype i = 0; i < text.size();) {
    // One whole character at a time, surrogate pairs included, so a cut never splits one.
    const qsizetype width =
        (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    // An encoder keeps its error for good once it has met an unencodable character.
    if (!gbk || gbk->hasError()) gbk.emplace(kAnsiCodePage, QStringEncoder::Flag::Stateless);
    QByteArray piece = gbk->encode(text.mid(i, width));
    if (gbk->hasError() || piece.isEmpty()) piece = QByteArrayLiteral("?");
    if (out.size() + piece.size() > maxBytes) break;
    out += piece;
    i += width;
  }
  return out;
}

QByteArray EncodeScores(const ScoreTable& scores) {
  QByteArray file(kScoreFileSize, '\0');
  char* record = file.data();
  for (const ScoreRec& entry : scores) {
    PutText(record, entry.Name);
    qToLittleEndian<qint32>(entry.Points, record + kRecordSize);
    PutText(record + 2 * kRecordSize, entry.Date);
    record += kRecordsPerEntry * kRecordSize;
  }
  return file;
}

ScoreTable DecodeScores(QByteArrayView bytes) {
  QByteArray file(kScoreFileSize, '\0');
  std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), kScoreFileSize), file.data());
  ScoreTable scores;
  const char* record = file.constData();
  for (ScoreRec& entry : scores) {
    entry.Name = TakeText(record);
    entry.Points = qFromLittleEndian<qint32>(record + kRecordSize);
    entry.Date = TakeText(record + 2 * kRecordSize);
    record += kRecordsPerEntry * kRecordSize;
  }
  return scores;
}

}  // namespace torvane
