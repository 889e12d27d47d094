// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/display_name.h"

#include <QList>
#include <QString>

namespace torvane {

// The input is refused in stages: a rough length bound on the raw text, then normalization and
// trimming, then a per-character scan, then the exact length in characters. `why` is written only
// on refusal, so callers must test the returned name for emptiness rather than `why`.
QString CleanDisplayName(const QString& raw, QString* why) {
  // This is a cheap bound in UTF-16 units, checked before normalizing: 4 × 32 = 128 units. Longer
  // text is refused without work, and shorter text still faces the exact count below. The same
  // message is used for both checks.
  if (raw.size() > kLongestName * 4) {
    *why = QStringLiteral("the name is longer than %1 characters").arg(kLongestName);
    return {};
  }
  const QString name = raw.normalized(QString::NormalizationForm_C).trimmed();
  if (name.isEmpty()) {
    *why = QStringLiteral("the name is empty");
    return {};
  }
  if (!name.isValidUtf16()) {
    *why = QStringLiteral("the name is not valid Unicode");
    return {};
  }
  int characters = 0;
  // toUcs4 joins each surrogate pair into one code point, so `characters` counts code points. A
  // lone surrogate would remain and be caught as Other_Surrogate.
  const QList<uint> codes = name.toUcs4();
  for (const uint code : codes) {
    const char32_t c = code;
    ++characters;
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_Surrogate:
      case QChar::Other_PrivateUse:
      case QChar::Other_NotAssigned:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        *why =
            QStringLiteral("the name holds an invisible or control character (U+%1)")
                .arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0'));
        return {};
      default:
        break;
    }
  }
  // Counted after normalization, so composed forms count once. For example, "e" followed by a
  // combining acute becomes one é. Thirty-three code points are refused.
  if (characters > kLongestName) {
    *why = QStringLiteral("the name is longer than %1 characters").arg(kLongestName);
    return {};
  }
  return name;
}

}  // namespace torvane
