// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// What the desktop's mixer shows for the game's sound: the stream's name, and its role,
// which lets the desktop treat it as a game's sound.
inline constexpr const char* kSoundStreamName = "Torvane";
inline constexpr const char* kSoundStreamRole = "game";

// Tells the sound server that the game's sound is a game's, and the icon the desktop's
// mixer shows beside it (an icon theme's name). Both go through the environment, which
// the sound server's library reads when SDL connects: call it before any thread starts.
void DescribeSoundStream(const char* iconName);

}  // namespace torvane
