// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace torvane {

// Whether this build can write videos at all (built with FFmpeg's libraries).
bool VideoExportBuilt();

// What a video is made of: pictures of `picture` size scaled by a whole `scale` with sharp
// pixels, and mono sound at kVideoAudioRate.
struct VideoFormat {
  QSize picture;
  int scale = 2;
};

inline constexpr int kVideoAudioRate = 48'000;

// Writes a WebM file of VP9 pictures and Opus sound to a device as they come, on a clock
// of milliseconds. Pictures may be as far apart as they like; each shows until the next.
// Any failure is kept, and every later call returns false.
class WebmEncoder {
 public:
  // The device must be open for writing and seekable, and outlive the encoder. None, with
  // `error` set, when the codecs cannot be opened.
  static std::unique_ptr<WebmEncoder> Open(QIODevice& device, const VideoFormat& format,
                                           QString& error);
  virtual ~WebmEncoder() = default;

  // `picture` of the format's size (any QImage format), shown from `fromMs` until `untilMs`;
  // each picture starts where the one before ended.
  virtual bool AddPicture(const QImage& picture, int64_t fromMs, int64_t untilMs) = 0;
  // The next samples of the sound, which starts at 0 ms.
  virtual bool AddSound(std::span<const int16_t> samples) = 0;
  // Flushes both codecs and completes the file.
  virtual bool Finish() = 0;
  // Why the first failing call failed.
  virtual QString Error() const = 0;
};

// Mono samples at `rate` converted to kVideoAudioRate; empty when they cannot be.
std::vector<int16_t> ToVideoAudioRate(std::span<const int16_t> samples, int rate);

}  // namespace torvane
