// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

// The longest display name, in characters.
inline constexpr int kLongestName = 32;

// A display name as kept: `raw` in Unicode's composed form without surrounding spaces.
// Empty, with `why` set, for a name refused: empty, too long, or holding a character that
// is invisible or changes the text around it (control, format and bidirectional marks,
// line separators, unpaired surrogates). Markup and quotes are kept: the page escapes them.
QString CleanDisplayName(const QString& raw, QString* why);

}  // namespace torvane
