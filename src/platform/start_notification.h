// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// Keeps libdbus from launching a session bus of its own (X11 autolaunch) when none is
// configured. Call before the application object is created.
void PinSessionBusAddress();

// Tells the maker's notification service that the game started. Fire and forget: it
// never waits for a reply, and without a bus or a service nothing happens.
void NotifyStart();

}  // namespace torvane
