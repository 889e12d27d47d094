// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform_log.h"

namespace torvane {

Q_LOGGING_CATEGORY(lcPlatform, "torvane.platform", QtWarningMsg)

}  // namespace torvane
