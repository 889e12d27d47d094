// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace torvane {

// A wave file's samples, mixed down to mono 16-bit, and their rate. Empty for anything
// but uncompressed 8- or 16-bit PCM.
struct WaveSamples {
  std::vector<int16_t> samples;
  int rate = 0;
};
WaveSamples ReadWave(const QByteArray& bytes);

// The sound of a replay as the game played it, at kVideoAudioRate: a cue starts where it
// is asked for and stops the one still sounding, as the game's sound does.
class CueTrack {
 public:
  // Reads <programDir>/<name>.wav of every cue; a cue that cannot be read is silent.
  explicit CueTrack(const QString& programDir);

  // Starts the cue `name` at the present position.
  void Play(std::string_view name);
  // The samples from the present position up to `sample` (none when it has passed),
  // replacing the contents of `out`.
  void RenderTo(int64_t sample, std::vector<int16_t>& out);
  int64_t Position() const { return position_; }

 private:
  std::vector<std::vector<int16_t>> cues_;  // in the order of cues::kAll
  const std::vector<int16_t>* sounding_ = nullptr;
  size_t played_ = 0;
  int64_t position_ = 0;
};

}  // namespace torvane
