// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <cstdio>

#include "tape/tape.h"

namespace torvane {

// The exit statuses of a check.
inline constexpr int kReplayMatches = 0;
inline constexpr int kReplayDiverges = 1;
inline constexpr int kReplayUnreadable = 2;

// Plays the replay at `path` again without a window or a sound, as fast as it goes, with
// the game's renderer at the board's own size (the hit tests read its silhouettes), and
// compares every checkpoint. Prints "frames=N score=N strength=N hash=HEX" on `out` for a
// replay it could read; on `err` one line naming the first frame that differs, or why the
// file is no replay or is damaged (it goes on after the game ended). Needs a
// QGuiApplication.
int VerifyReplay(const QString& path, const QFont& font, std::FILE* out, std::FILE* err);

// A tape that goes on after its game ended is damaged whatever the rules, and every reader
// refuses it alike: with kReplayUnreadable and the line a check gives. Plays `tape`, read
// from `path`, through without a window to find out; true, with that line on `err`, when it
// is damaged. Needs a QGuiApplication.
bool RefuseDamagedTape(const Tape& tape, const QString& path, const QFont& font, std::FILE* err);

}  // namespace torvane
