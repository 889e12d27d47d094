// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a replay file, possibly another person's: through the reader and, when it
// reads a tape, through the writer and the reader again and then through a playback of the
// game. Nothing may crash, hang or grow without bound; a broken property stops the run
// with a message.

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "store/replay_file.h"
#include "tape/tape_playback.h"

namespace torvane {
namespace {

void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

class Silence : public SoundPlayer {
 public:
  void PlaySnd(std::string_view) override {}
};

// A board with nothing drawn on it: every hit test reads white.
class WhiteBoard : public Silhouette {
 public:
  int32_t GetPixel(int x, int y) const override {
    return x >= 0 && y >= 0 && x < kBoardWidth && y < kBoardHeight ? kWhite : kInvalidColour;
  }
};

// Enough frames for every kind of event; a longer tape is still read whole.
constexpr int kMaxFramesPlayed = 3000;

void Play(const Tape& tape) {
  Silence silence;
  WhiteBoard board;
  TapePlayback playback(tape, silence, board);
  playback.Start();
  for (int i = 0; i < kMaxFramesPlayed && playback.Step(); ++i) {
  }
  Require(!(playback.Finished() && playback.Diverged()), "a replay ends one way");
  if (playback.Finished()) Require(playback.FramesRun() == tape.end.frame, "it ends at its end");
  if (const auto& d = playback.Diverged())
    Require(!d->what.empty() && d->frame >= 0 && d->frame <= tape.end.frame + 1,
            "a divergence names its frame and what differs");
}

}  // namespace
}  // namespace torvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane;
  const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ReplayRead read = ParseReplay(input);
  Require(read.tape.has_value() != !read.error.isEmpty(), "a tape or an error, never both");
  Require(!read.error.contains(QLatin1Char('\n')), "an error is one line");
  Require(read.tape.has_value() == (read.fault == ReplayFault::kNone), "a refusal has a kind");
  if (!read.tape) return 0;
  const QByteArray written = FormatReplay(*read.tape);
  const ReplayRead again = ParseReplay(written);
  Require(again.tape.has_value(), "a tape read is written so that it reads again");
  Require(FormatReplay(*again.tape) == written, "writing again changes nothing");
  Play(*read.tape);
  return 0;
}
