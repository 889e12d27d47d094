// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11_image_transfer.h"

#include <cstdlib>

namespace torvane {

// The board changes in a few small rectangles a frame. Through shared memory, Qt waits
// for the server's answer before it paints the next frame: a round trip, and a wake-up of
// its event thread, on every frame, which cost more than the few pixels a frame sends
// through the socket. Measured under Xvfb, playing costs about a fifth less, at every
// scale and full screen.
void SendRepaintsThroughSocket() {
  setenv("QT_XCB_NO_MITSHM", "1", 0);
}

}  // namespace torvane
