// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// Has Qt send a window's repainted pixels to the X server through its socket rather than
// through shared memory, unless the player chose otherwise (QT_XCB_NO_MITSHM). Called
// before the application object exists.
void SendRepaintsThroughSocket();

}  // namespace torvane
