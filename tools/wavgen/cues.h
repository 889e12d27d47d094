// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wavgen {

struct Cue {
  std::string name;  // the file is <name>.wav
  std::vector<float> samples;
};

// A bomb strikes the ship: a low thud with a short knock on the hull.
std::vector<float> Hit();
// A depth charge bursts: a noisy boom that darkens as it fades.
std::vector<float> Explo();
// The hidden creature appears or calls while it swims: two rising chirps.
std::vector<float> Zindel2();
// The hidden creature leaves: two falling chirps, the second lower and longer.
std::vector<float> Zindel();

// The samples of a listed cue; none for a name no synthesis is written for.
std::vector<float> Synthesize(std::string_view name);

// Every cue of the game's list, in its order.
std::vector<Cue> AllCues();

}  // namespace wavgen
