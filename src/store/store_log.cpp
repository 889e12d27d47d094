// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/store_log.h"

namespace torvane {

// Only warnings by default: the info lines wait for a logging rule.
Q_LOGGING_CATEGORY(lcStore, "torvane.store", QtWarningMsg)

}  // namespace torvane
