// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/seams.h"

namespace torvane {

// Today's date in the system locale's short format, as a leaderboard entry records it.
class SystemDate : public DateSource {
 public:
  QString Today() override;
};

}  // namespace torvane
