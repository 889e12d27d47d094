#pragma once

#include <string>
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

std::vector<Cue> AllCues();

}  // namespace wavgen
