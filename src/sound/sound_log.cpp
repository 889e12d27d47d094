// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/sound_log.h"

namespace torvane {

// Only warnings by default: the debug and info lines wait for a logging rule.
Q_LOGGING_CATEGORY(lcSound, "torvane.sound", QtWarningMsg)

}  // namespace torvane
