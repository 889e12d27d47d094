// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/replay_caption.h"

#include <QDateTime>

#include "game/texts.h"

namespace torvane {

QString ReplayCaption(const Tape& tape) {
  // The header keeps the start as UTC ISO text. A valid one is shown in local time, to the minute.
  const QDateTime recorded = QDateTime::fromString(tape.header.recorded, Qt::ISODate);
  QString when = recorded.isValid()
                     ? recorded.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                     : tape.header.recorded;
  if (when.isEmpty() && tape.record) when = tape.record->date;
  const QString score = QString::number(tape.end.summary.score);
  // The player is named only when the tape holds a record with a non-empty name.
  if (tape.record && !tape.record->name.isEmpty())
    return texts::Tr(texts::kReplayCaptionNamed).arg(tape.record->name, when, score);
  return texts::Tr(texts::kReplayCaption).arg(when, score);
}

}  // namespace torvane
