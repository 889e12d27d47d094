// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "game/world.h"

// The main window's layout in logical pixels: the client area holds the board in a sunken
// frame and, below it, the key-help bar with its text and three clickable labels.
namespace torvane::layout {

inline constexpr QSize kClientSize(kBoardWidth, 380);
inline constexpr QSize kBoardSize(kBoardWidth, kBoardHeight);
// The frame lies over the help bar where the two meet, so the whole board stays in view.
inline constexpr int kBoardFrameLine = 2;
inline constexpr QRect kBoardFrame(-kBoardFrameLine, -kBoardFrameLine,
                                   kBoardWidth + 2 * kBoardFrameLine,
                                   kBoardHeight + 2 * kBoardFrameLine);
inline constexpr QPoint kBoardInFrame(kBoardFrameLine, kBoardFrameLine);
inline constexpr int kBoardFrameStyle = QFrame::Panel | QFrame::Sunken;

inline constexpr QRect kHelpBar(-6, 360, 433, 29);
inline constexpr QRect kKeyHelp(8, 2, 187, 17);
inline constexpr QRect kPauseLabel(198, 2, 65, 17);
inline constexpr QRect kStyleLabel(264, 2, 73, 17);
inline constexpr QRect kLeaderboardLabel(340, 2, 75, 17);
inline constexpr QColor kHelpBarGrey(224, 224, 224);

}  // namespace torvane::layout
