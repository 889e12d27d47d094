// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace torvane {

// Asks the PulseAudio server (or PipeWire's server in its place) whether it is there,
// through libpulse, the library SDL's own driver loads: the same address, found the same
// way. One question costs about a tenth of a millisecond, where SDL asking every sound
// driver in turn costs some milliseconds. A server is never started for it. False too
// when libpulse is not installed: SDL could not reach a server either.
bool PulseServerAnswers();

}  // namespace torvane
