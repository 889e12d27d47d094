// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "tape/tape.h"

namespace torvane {

// Whose game a replay holds and when, as far as its tape knows: the name entered for a new
// record, the local date and time the recording began, and the final score.
QString ReplayCaption(const Tape& tape);

}  // namespace torvane
