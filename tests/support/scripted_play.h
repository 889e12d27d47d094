// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "support/fakes.h"

namespace torvane::testing {

// How many frames the scripted game runs where a test plays it whole.
inline constexpr int kScriptedFrames = 1100;

// Scripts the draws of the scripted game where the rules draw directly (not dealt from
// seeds): the same on every machine, more than it ever takes.
void ScriptDraws(ScriptedRandom& random);

// What the player of the scripted game does in each frame: steers, fires, summons the
// creature once and sits still under the aircraft at the end.
void HoldKeys(FakeKeys& keys, int frame);

// Leaves the silhouette layer as the renderer would: the ammunition icons, the ship, the
// creature and the cruising submarines, black on white. Only the icons keep the disc of
// the charge picture; the rest are their pictures' bounding boxes.
void PaintSilhouettes(const World& w, FakeSilhouette& picture);

}  // namespace torvane::testing
