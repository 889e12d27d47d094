// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

namespace torvane {

// The names the game gives its replay files: the moment the game started, in UTC, to the
// millisecond ("20261213-165200-123.tvr"), and for another game started in the same
// millisecond a number after it ("20261213-165200-123_002.tvr"). Only a name in exactly
// this form is the game's; a file under any other name is the player's.
//
// Where a game's file stands among the others: by its start, then by its number.
struct GameFileOrder {
  qint64 startMs = 0;
  int number = 1;
  auto operator<=>(const GameFileOrder&) const = default;
};

// The suffix of a replay file's name, the game's or the player's.
inline constexpr const char* kReplaySuffix = ".tvr";

// Names tried for one start before a recording is given up.
inline constexpr int kGameNamesTried = 1000;

// The file name (no folder) of the `number`th game started at `start`.
QString GameFileName(const QDateTime& start, int number = 1);
// Where a file name of the game's stands; none for a name the game never gives.
std::optional<GameFileOrder> GameFileOrderOf(const QString& fileName);
// The path of the next name the game gives after the one `path` ends in, in the same
// folder; empty when that name is not the game's.
QString NextGameFilePath(const QString& path);

}  // namespace torvane
