// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdio>
#include <optional>
#include <string>

#include "tape/tape_playback.h"

namespace torvane {

// One line on `err` as the program tells a problem: "torvane: <what>".
void TellProblem(std::FILE* err, const QString& what);
// The same about a replay file: "torvane: <path>: <what>".
void TellProblem(std::FILE* err, const QString& path, const QString& what);

// The exit statuses of a picture or a video that is not written where it was asked to: over
// the replay it is made from, or over something that is no file.
inline constexpr int kOutputIsReplay = 1;
inline constexpr int kOutputIsNoFile = 2;
// Tells on `err`, in one line, why `output` is not written for the replay at `replay`, and
// returns the exit status; none when it may be written (RefuseOutput).
std::optional<int> TellRefusedOutput(std::FILE* err, const QString& output, const QString& replay);

// Where a replay went another way: "frame N differs: <what>[; <ahead>]", `ahead` being what
// differs further on; or where its tape is damaged.
QString DifferenceLine(const Divergence& divergence, const std::string& ahead = {});

}  // namespace torvane
