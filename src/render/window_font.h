// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace torvane {

// The font of the windows and the board's status text: Tahoma 8.25 pt, falling back to a
// font that has the Chinese glyphs, loaded from its file once a QGuiApplication exists.
QFont WindowFont();

}  // namespace torvane
