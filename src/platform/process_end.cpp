// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process_end.h"

#include <QCoreApplication>
#include <QTimer>

namespace torvane {

void ProcessEnd::EndProcess() {
  stopFrames_();
  frameStartTimer_.stop();
  QCoreApplication::exit(0);
}

}  // namespace torvane
