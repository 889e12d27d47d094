// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/socket_repaints.h"

#include <QByteArray>
#include <QtGlobal>

namespace torvane {
namespace {

constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";

}  // namespace

// The board changes in a few small rectangles a frame. Through shared memory, Qt waits
// for the server's answer before it paints the next frame: a round trip, and a wake-up of
// its event thread, on every frame, which cost more than the few pixels a frame sends
// through the socket. Measured under Xvfb, playing costs about a fifth less, at every
// scale and full screen.
SocketRepaints::SocketRepaints() : chosen_(!qEnvironmentVariableIsSet(kNoSharedMemory)) {
  if (chosen_) qputenv(kNoSharedMemory, QByteArrayLiteral("1"));
}

void SocketRepaints::Connected() {
  if (chosen_) qunsetenv(kNoSharedMemory);
  chosen_ = false;
}

}  // namespace torvane
