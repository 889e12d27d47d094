// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the game's wave cues into a folder:
//   build/tools/wavgen/torvane_wavgen assets/sounds
#include <cstdio>
#include <string>

#include "cues.h"
#include "synth.h"
#include "wave_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  for (const wavgen::Cue& cue : wavgen::AllCues()) {
    if (cue.samples.empty()) {
      std::fprintf(stderr, "no synthesis for the listed cue %s\n", cue.name.c_str());
      return 1;
    }
    const std::string path = folder + "/" + cue.name + ".wav";
    if (!wavgen::WriteWave(path, cue.samples, wavgen::kRate)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
