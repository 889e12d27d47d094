// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdio>
#include <optional>

#include "tape/tape.h"

namespace torvane {

// A replay named on the command line, read before any window.
struct NamedReplay {
  QString path;
  Tape tape;
};

// The replay `named`: a file, or "last" for the newest finished game kept beside the
// leaderboard in `scoreDir` (another copy's games are not this one's). None, with one
// line on `err`, when there is nothing to play.
std::optional<NamedReplay> ReadNamedReplay(const QString& named, const QString& scoreDir,
                                           std::FILE* err);

}  // namespace torvane
