// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// Has the application object about to be made send window repaints to the X server
// through its socket rather than through shared memory, unless the player chose how
// (QT_XCB_NO_MITSHM). Qt reads the choice once, as it connects: Connected() gives the
// environment back as it was, so that the programs the game starts (a browser, another
// copy of itself) choose for themselves.
class SocketRepaints {
 public:
  SocketRepaints();
  // Once the application object exists, before any thread of the game's own starts.
  void Connected();

 private:
  bool chosen_;
};

}  // namespace torvane
