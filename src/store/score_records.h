// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>

#include "game/world.h"

namespace torvane {

// data.dat is a run of 18-byte records, three per leaderboard entry: the name, the points
// and the date. Texts are stored as a 16-bit little-endian byte count and at most 16 bytes
// in the GBK code page; the points as a signed 32-bit little-endian number.
inline constexpr int kRecordSize = 18;
inline constexpr int kRecordsPerEntry = 3;
inline constexpr int kTextBytes = 16;
inline constexpr const char* kAnsiCodePage = "GBK";
inline constexpr int kScoreFileSize = kRecordSize * kRecordsPerEntry * ScoreTable::kLast;  // 540

// The whole file for a table: exactly kScoreFileSize bytes, unused bytes zero.
QByteArray EncodeScores(const ScoreTable& scores);

// The date as a record holds it: in the locale's short format, or in the ISO form
// (yyyy-MM-dd) when the short form would not fit a text record whole.
QString RecordDate(const QLocale& locale, QDate date);

// A table from the bytes of a file, whatever their length: bytes missing at the end count
// as zero, bytes after the last record are ignored, a count above 16 reads as an empty text.
ScoreTable DecodeScores(QByteArrayView bytes);

}  // namespace torvane
