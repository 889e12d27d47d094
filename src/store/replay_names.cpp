// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/replay_names.h"

namespace torvane {
namespace {

const QString kStamp = QStringLiteral("yyyyMMdd-HHmmss-zzz");
constexpr qsizetype kStampLength = 19;
// Numbers run from 2, written with three digits at least.
constexpr int kLastNumber = 999'999;

}  // namespace

// Works in UTC, so a name never depends on the local zone; number 1 adds nothing, and 7 becomes
// "_007" while 1234 stays "_1234".
QString GameFileName(const QDateTime& start, int number) {
  QString name = start.toUTC().toString(kStamp);
  if (number > 1) name += QStringLiteral("_%1").arg(number, 3, 10, QLatin1Char('0'));
  return name + QLatin1String(kReplaySuffix);
}

std::optional<GameFileOrder> GameFileOrderOf(const QString& fileName) {
  const QLatin1String suffix(kReplaySuffix);
  // Checking the length first keeps the slices below within the name.
  if (!fileName.endsWith(suffix) || fileName.size() < kStampLength + suffix.size())
    return std::nullopt;
  const QStringView stamp = QStringView(fileName).left(kStampLength);
  const QDate date = QDate::fromString(stamp.left(8).toString(), QStringLiteral("yyyyMMdd"));
  // Skipping the date and its dash leaves "HHmmss-zzz".
  const QTime time = QTime::fromString(stamp.sliced(9).toString(), QStringLiteral("HHmmss-zzz"));
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const QDateTime start(date, time, Qt::UTC);
  GameFileOrder order{start.toMSecsSinceEpoch(), 1};
  const QStringView rest = QStringView(fileName).sliced(kStampLength).chopped(suffix.size());
  if (!rest.isEmpty()) {
    bool number = false;
    // An underscore and at most seven digits keep toInt within int's range.
    if (!rest.startsWith(QLatin1Char('_')) || rest.size() > 8) return std::nullopt;
    order.number = rest.sliced(1).toInt(&number);
    if (!number || order.number < 2 || order.number > kLastNumber) return std::nullopt;
  }
  // Exactly the form the game writes: no sign, no spaces, no other padding.
  if (GameFileName(start, order.number) != fileName) return std::nullopt;
  return order;
}

// With no slash, lastIndexOf gives -1, so the whole path is taken as the name and nothing is
// prefixed.
QString NextGameFilePath(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString name = path.sliced(slash + 1);
  const std::optional<GameFileOrder> order = GameFileOrderOf(name);
  // Empty for a name the game does not give or one already at the last number; otherwise the same
  // start is kept and the number goes up by one, so an unnumbered name gets "_002".
  if (!order || order->number >= kLastNumber) return {};
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(order->startMs, Qt::UTC);
  return path.left(slash + 1) + GameFileName(start, order->number + 1);
}

}  // namespace torvane
