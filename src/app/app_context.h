// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace torvane {

// What every windowed run mode starts from, settled once the application exists.
struct AppContext {
  QString language;    // one of GameLanguages()
  QString programDir;  // the program's own directory: its wave files lie there
  QFont font;          // of the windows and the board
  bool installed;      // an installed game keeps its table and replays with the player
};

}  // namespace torvane
