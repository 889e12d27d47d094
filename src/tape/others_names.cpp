// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tape/others_names.h"

namespace torvane {

void BlankOthersNames(TapeHeader& header) {
  for (ScoreRec& entry : header.scores) {
    entry.Name.clear();
    entry.Date.clear();
  }
}

}  // namespace torvane
