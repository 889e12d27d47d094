// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/cue_track.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

#include "replay/webm_encoder.h"
#include "sound_cues.h"

namespace torvane {
namespace {

uint32_t Le32(const char* p) {
  return qFromLittleEndian<uint32_t>(p);
}
uint16_t Le16(const char* p) {
  return qFromLittleEndian<uint16_t>(p);
}

}  // namespace

// Walks the RIFF chunks after the 12-byte header, reads the format from "fmt " and stops at
// "data". Anything other than 8- or 16-bit PCM, or a file with no data chunk, gives an empty
// result.
WaveSamples ReadWave(const QByteArray& bytes) {
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return {};
  int channels = 0;
  int rate = 0;
  int bits = 0;
  const char* data = nullptr;
  qsizetype dataSize = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const char* chunk = bytes.constData() + at;
    const qsizetype size = Le32(chunk + 4);
    const qsizetype body = at + 8;
    // A chunk that claims more than the bytes left is cut to what is there.
    const qsizetype room = std::min(size, bytes.size() - body);
    // Tag 1 is PCM; bits per sample sits at body offset 14.
    if (bytes.mid(at, 4) == "fmt " && room >= 16) {
      if (Le16(chunk + 8) != 1) return {};  // PCM only
      channels = Le16(chunk + 10);
      rate = static_cast<int>(Le32(chunk + 12));
      bits = Le16(chunk + 22);
    } else if (bytes.mid(at, 4) == "data") {
      data = chunk + 8;
      dataSize = room;
      break;
    }
    // Chunk bodies are padded to an even length, so a size of 5 moves on 6 bytes.
    at = body + size + (size & 1);
  }
  if (!data || channels < 1 || rate <= 0 || (bits != 8 && bits != 16)) return {};
  const int frameBytes = channels * bits / 8;
  // A trailing partial frame is dropped.
  const qsizetype frames = dataSize / frameBytes;
  WaveSamples wave{.samples = std::vector<int16_t>(static_cast<size_t>(frames)), .rate = rate};
  for (qsizetype i = 0; i < frames; ++i) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) {
      const char* s = data + i * frameBytes + c * bits / 8;
      // 8-bit samples are unsigned around 128: 255 becomes 32512 and 0 becomes -32768.
      sum += bits == 16 ? static_cast<int16_t>(Le16(s))
                        : (static_cast<int>(static_cast<uint8_t>(*s)) - 128) * 256;
    }
    // The mean of the channels is the mono sample.
    wave.samples[static_cast<size_t>(i)] = static_cast<int16_t>(sum / channels);
  }
  return wave;
}

CueTrack::CueTrack(const QString& programDir) {
  // One entry per cues::kAll name, in its order, so Play finds a cue by its index; a missing file
  // gives an empty wave.
  for (std::string_view name : cues::kAll) {
    QFile file(programDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".wav"));
    const WaveSamples wave =
        file.open(QIODevice::ReadOnly) ? ReadWave(file.readAll()) : WaveSamples{};
    cues_.push_back(ToVideoAudioRate(wave.samples, wave.rate));
  }
}

void CueTrack::Play(std::string_view name) {
  const auto at = std::find(cues::kAll.begin(), cues::kAll.end(), name);
  // A cue it cannot play still silences the one before it.
  sounding_ =
      at == cues::kAll.end() ? nullptr : &cues_[static_cast<size_t>(at - cues::kAll.begin())];
  played_ = 0;
}

void CueTrack::RenderTo(int64_t sample, std::vector<int16_t>& out) {
  // Fills silence from position_ up to sample, for example 480 samples from 1000 to 1480; a sample
  // not ahead of position_ gives none.
  out.assign(static_cast<size_t>(std::max<int64_t>(0, sample - position_)), 0);
  position_ = std::max(position_, sample);
  if (!sounding_) return;
  // The cue fills what it can of out, and played_ carries the rest over to the next call.
  const size_t n = std::min(out.size(), sounding_->size() - played_);
  std::copy_n(sounding_->begin() + static_cast<ptrdiff_t>(played_), n, out.begin());
  played_ += n;
  // A finished cue stops, leaving silence.
  if (played_ == sounding_->size()) sounding_ = nullptr;
}

}  // namespace torvane
