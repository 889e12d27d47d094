// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

namespace torvane {

// Why a cue stayed silent and which device played the others. Off unless turned on, e.g.
// QT_LOGGING_RULES="torvane.sound=true".
Q_DECLARE_LOGGING_CATEGORY(lcSound)

}  // namespace torvane
