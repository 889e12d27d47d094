// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_log.h"

namespace torvane {

Q_LOGGING_CATEGORY(lcReplay, "torvane.replay", QtWarningMsg)

}  // namespace torvane
