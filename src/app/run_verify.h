// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace torvane {

// Checks the replay at `path` with no display at all and returns the check's exit status.
int RunVerify(char** argv, const QString& path);

}  // namespace torvane
