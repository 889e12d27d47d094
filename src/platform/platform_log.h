// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace torvane {

// Why something the platform layer does went quietly another way, told on demand with
// QT_LOGGING_RULES="torvane.platform=true" ("torvane.*=true" for every layer): its debug
// messages are off by default.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

}  // namespace torvane
