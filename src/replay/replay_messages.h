// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdio>
#include <string>

#include "tape/tape_playback.h"

namespace torvane {

// One line on `err` as the program tells a problem: "torvane: <what>".
void TellProblem(std::FILE* err, const QString& what);
// The same about a replay file: "torvane: <path>: <what>".
void TellProblem(std::FILE* err, const QString& path, const QString& what);

// Where a replay went another way: "frame N differs: <what>[; <ahead>]", `ahead` being what
// differs further on; or where its tape is damaged.
QString DifferenceLine(const Divergence& divergence, const std::string& ahead = {});

}  // namespace torvane
