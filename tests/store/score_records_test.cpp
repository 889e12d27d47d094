// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QtEndian>

#include "store/score_records.h"

namespace torvane {
namespace {

// Builds raw bytes from small integers, each cut to a char, so 0xFF goes in as one byte.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Decodes with Qt's GBK codec, the yardstick these tests use for what a text record's bytes spell.
QString Gbk(const QByteArray& bytes) {
  return QStringDecoder("GBK").decode(bytes);
}

TEST(ScoreRecords, AnEmptyTableIsThirtyZeroRecords) {
  // The file holds thirty 18-byte records, three to an entry, so ten entries fill 540 bytes. An
  // empty table is all zeros.
  const QByteArray file = EncodeScores(ScoreTable{});
  ASSERT_EQ(file.size(), 540);
  EXPECT_EQ(file, QByteArray(540, '\0'));
}

TEST(ScoreRecords, EntryThreeLandsInRecordsSevenToNine) {
  ScoreTable scores;
  scores[3] = {QStringLiteral("Bob"), 300, QStringLiteral("2024/03/05")};
  const QByteArray file = EncodeScores(scores);
  ASSERT_EQ(file.size(), 540);
  // Entry 3 starts at 2 × 54 = 108. A text record is a two-byte little-endian count, then the
  // text, then zeros up to 18 bytes.
  EXPECT_EQ(file.mid(108, 18), Bytes({3, 0}) + "Bob" + QByteArray(13, '\0'));
  // A points record is a little-endian int32 followed by 14 zeros: 300 = 0x012C gives 2C 01 00 00.
  EXPECT_EQ(file.mid(126, 18), Bytes({0x2C, 0x01, 0, 0}) + QByteArray(14, '\0'));
  EXPECT_EQ(file.mid(144, 18), Bytes({10, 0}) + "2024/03/05" + QByteArray(6, '\0'));
  // Nothing else was touched.
  EXPECT_EQ(file.left(108), QByteArray(108, '\0'));
  // The date record ends at 108 + 3 × 18 = 162, and every byte from there on stays zero.
  EXPECT_EQ(file.mid(162), QByteArray(540 - 162, '\0'));

  EXPECT_EQ(DecodeScores(file)[3].Name, QStringLiteral("Bob"));
  EXPECT_EQ(DecodeScores(file)[3].Points, 300);
  EXPECT_EQ(DecodeScores(file)[3].Date, QStringLiteral("2024/03/05"));
}

TEST(ScoreRecords, EveryFieldOfEveryEntrySurvivesARoundTrip) {
  ScoreTable scores;
  for (int k = 1; k <= 10; ++k)
    scores[k] = {QStringLiteral("玩家%1").arg(k), 1000 - 97 * k,
                 QStringLiteral("2024/1/%1").arg(k)};
  // -1, INT32_MIN and INT32_MAX check that points keep their sign and full range through a round
  // trip.
  scores[9].Points = -1;
  scores[10] = {QStringLiteral("负数"), INT32_MIN, QString()};
  scores[1].Points = INT32_MAX;
  const ScoreTable back = DecodeScores(EncodeScores(scores));
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(back[k].Name, scores[k].Name);
    EXPECT_EQ(back[k].Points, scores[k].Points);
    EXPECT_EQ(back[k].Date, scores[k].Date);
  }
  // -1 in two's complement, little-endian, entry 9's points record.
  EXPECT_EQ(EncodeScores(scores).mid(8 * 54 + 18, 4), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(ScoreRecords, EightChineseCharactersFillARecordExactly) {
  ScoreTable scores;
  scores[1].Name = QStringLiteral("分数分数分数分数");
  const QByteArray file = EncodeScores(scores);
  // Eight characters of two GBK bytes each give a count of 16, the most a record holds.
  EXPECT_EQ(file.left(2), Bytes({16, 0}));
  EXPECT_EQ(file.mid(2, 4), Bytes({0xB7, 0xD6, 0xCA, 0xFD}));
  EXPECT_EQ(Gbk(file.mid(2, 16)), scores[1].Name);
  EXPECT_EQ(DecodeScores(file)[1].Name, scores[1].Name);
}

struct CutCase {
  const char* text;      // UTF-8
  const char* expected;  // what the record holds, as UTF-8
};

class TextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCut, KeepsWholeCharactersWithinSixteenBytes) {
  ScoreTable scores;
  scores[1].Name = QString::fromUtf8(GetParam().text);
  const QByteArray file = EncodeScores(scores);
  // The stored length is read back from the record's own count, the file's first two bytes.
  const QByteArray stored = file.mid(2, qFromLittleEndian<quint16>(file.constData()));
  EXPECT_LE(stored.size(), 16);
  EXPECT_EQ(Gbk(stored), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, TextCut,
    ::testing::Values(
        // Sixteen ASCII letters fit, the seventeenth is dropped.
        CutCase{"abcdefghijklmnop", "abcdefghijklmnop"},
        CutCase{"abcdefghijklmnopq", "abcdefghijklmnop"},
        // Nine Chinese characters: the ninth no longer fits.
        CutCase{"一二三四五六七八九", "一二三四五六七八"},
        // Fifteen bytes used: a two-byte character cannot be split, one more letter can.
        CutCase{"abcdefghijklmno分", "abcdefghijklmno"},
        CutCase{"a一二三四五六七八", "a一二三四五六七"},
        // Characters outside GBK become "?", one per character, pairs of surrogates too.
        CutCase{"A\xF0\x9F\x98\x80"
                "B",
                "A?B"},
        CutCase{"\xE0\xB8\x81", "?"}, CutCase{"", ""}));

TEST(ScoreRecords, UnencodableCharacterIsStoredAsQuestionMark) {
  ScoreTable scores;
  scores[2].Name = QString::fromUtf8("Jo\xE0\xB8\x81");  // a Thai letter
  const QByteArray file = EncodeScores(scores);
  // Entry 2's name record starts at 54. The count 3 covers "Jo" plus one "?" for the Thai letter.
  EXPECT_EQ(file.mid(54, 5), Bytes({3, 0}) + "Jo?");
}

TEST(ScoreRecords, ShortFileReadsWhatIsThereAndZeroesTheRest) {
  ScoreTable scores;
  for (int k = 1; k <= 10; ++k) scores[k] = {QStringLiteral("P%1").arg(k), 10 * k, "d"};
  const QByteArray full = EncodeScores(scores);

  // Cut inside entry 4's points record, after its two low bytes: 40 = 0x28 survives.
  const ScoreTable cut = DecodeScores(full.left(3 * 54 + 18 + 1));
  // 3 × 54 + 18 + 1 = 181 bytes end one byte into entry 4's points record, at offset 180, which
  // holds 0x28 = 40. The missing upper bytes read as zero, and entry 4's date and every later
  // entry are absent.
  EXPECT_EQ(cut[3].Name, QStringLiteral("P3"));
  EXPECT_EQ(cut[3].Date, QStringLiteral("d"));
  EXPECT_EQ(cut[4].Name, QStringLiteral("P4"));
  EXPECT_EQ(cut[4].Points, 40);
  EXPECT_EQ(cut[4].Date, QString());
  for (int k = 5; k <= 10; ++k) {
    EXPECT_EQ(cut[k].Name, QString());
    EXPECT_EQ(cut[k].Points, 0);
  }

  // Cut inside a name: the missing bytes read as zero.
  const ScoreTable name = DecodeScores(full.left(3));
  // Three bytes keep the count 2 and "P", so the missing second byte decodes as a NUL character
  // rather than shortening the name.
  EXPECT_EQ(name[1].Name, QString(QLatin1Char('P')) + QChar(u'\0'));

  EXPECT_EQ(DecodeScores(QByteArray())[1].Name, QString());
}

TEST(ScoreRecords, LongFileReadsTheFirstThirtyRecordsOnly) {
  ScoreTable scores;
  scores[10] = {QStringLiteral("last"), 7, QStringLiteral("x")};
  QByteArray longer = EncodeScores(scores);
  // Bytes past 540 look like another record but are never read. Re-encoding gives 540 bytes again.
  longer += Bytes({5, 0}) + "extra" + QByteArray(100, '\x7F');
  const ScoreTable back = DecodeScores(longer);
  EXPECT_EQ(back[10].Name, QStringLiteral("last"));
  EXPECT_EQ(back[10].Points, 7);
  EXPECT_EQ(EncodeScores(back).size(), 540);
}

TEST(ScoreRecords, ACountAboveSixteenReadsAsAnEmptyText) {
  QByteArray file(540, '\0');
  // A count of 17 is over the 16-byte limit, so the name reads empty although 17 bytes are there.
  // At 36 the date count 0xFFFF is treated the same way.
  file.replace(0, 19, Bytes({17, 0}) + "abcdefghijklmnopq");  // spills into the points record
  file.replace(36, 4, Bytes({0xFF, 0xFF}) + "ab");
  const ScoreTable back = DecodeScores(file);
  EXPECT_EQ(back[1].Name, QString());
  EXPECT_EQ(back[1].Date, QString());
}

TEST(ScoreRecords, AHalfCharacterAtTheEndOfATextTakesNothingFromTheNext) {
  QByteArray file(540, '\0');
  // 分 and the first byte of 数; CA 61 would be a character of its own.
  file.replace(0, 5, Bytes({3, 0, 0xB7, 0xD6, 0xCA}));
  file.replace(36, 4, Bytes({2, 0}) + "ab");
  const ScoreTable back = DecodeScores(file);
  EXPECT_TRUE(back[1].Name.startsWith(QStringLiteral("分"))) << back[1].Name.toStdString();
  EXPECT_EQ(back[1].Date, QStringLiteral("ab"));
}

TEST(ScoreRecords, BytesOfNoMeaningAreIgnored) {
  // 0x5A fills every byte past each count and past each four-byte points value. Only those counts
  // and values decide what is read.
  QByteArray file(540, '\x5A');
  for (int k = 0; k < 10; ++k) {
    file.replace(k * 54, 4, Bytes({2, 0}) + "ok");
    file.replace(k * 54 + 18, 4, Bytes({1, 0, 0, 0}));
    file.replace(k * 54 + 36, 2, Bytes({0, 0}));
  }
  const ScoreTable back = DecodeScores(file);
  for (const ScoreRec& entry : back) {
    EXPECT_EQ(entry.Name, QStringLiteral("ok"));
    EXPECT_EQ(entry.Points, 1);
    EXPECT_EQ(entry.Date, QString());
  }
}

TEST(RecordDate, IsTheLocalesShortDate) {
  const QDate date(2024, 3, 5);
  // The short date follows the locale: the same day is 2024/3/5 in Chinese (China) and 3/5/24 in
  // US English.
  EXPECT_EQ(RecordDate(QLocale(QLocale::Chinese, QLocale::China), date), "2024/3/5");
  EXPECT_EQ(RecordDate(QLocale(QLocale::English, QLocale::UnitedStates), date), "3/5/24");
}

TEST(RecordDate, FallsBackToIsoWhenTheShortDateWouldNotFitItsRecord) {
  // Arabic-Indic digits have no GBK form.
  const QDate date(2024, 3, 5);
  // The Egyptian Arabic short date has no GBK form, so the record gets the locale-free ISO form
  // instead.
  EXPECT_EQ(RecordDate(QLocale(QLocale::Arabic, QLocale::Egypt), date), "2024-03-05");
}

}  // namespace
}  // namespace torvane
