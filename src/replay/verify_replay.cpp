#include "replay/verify_replay.h"

#include "game/tape_playback.h"
#include "render/board_renderer.h"
#include "render/sprite_store.h"
#include "store/file_name_bytes.h"
#include "store/replay_file.h"

namespace torvane {
namespace {

class Silence : public SoundPlayer {
 public:
  void PlaySnd(std::string_view) override {}
};

// Draws each frame at the board's own size, for the silhouettes the hit tests read.
class HeadlessBoard : public BoardPainter {
 public:
  HeadlessBoard(BoardRenderer& renderer, const World& world) : renderer_(renderer), world_(world) {}
  void PaintFrame() override { renderer_.PaintBoard(world_); }

 private:
  BoardRenderer& renderer_;
  const World& world_;
};

}  // namespace

int VerifyReplay(const QString& path, const QFont& font, std::FILE* out, std::FILE* err) {
  const QByteArray name = EncodeFileName(path);
  const ReplayRead read = ReadReplay(path);
  if (!read.tape) {
    std::fprintf(err, "torvane: %s: %s\n", name.constData(), read.error.toLocal8Bit().constData());
    return kReplayUnreadable;
  }
  const SpriteStore sprites;
  BoardRenderer renderer(sprites, font);
  Silence silence;
  TapePlayback playback(*read.tape, silence, renderer);
  HeadlessBoard board(renderer, playback.world());
  playback.SetPainter(&board);
  playback.Start();
  while (playback.Step()) {
  }
  if (const std::optional<Divergence> d = playback.Diverged(); d && d->damaged) {
    std::fprintf(err, "torvane: %s: the replay is damaged at frame %d: %s\n", name.constData(),
                 d->frame, d->what.c_str());
    return kReplayUnreadable;
  }
  const Checkpoint state = playback.State();
  std::fprintf(out, "frames=%d score=%d strength=%d hash=%016llx\n", playback.FramesRun(),
               state.summary.score, state.summary.strength,
               static_cast<unsigned long long>(state.hash));
  std::fflush(out);
  if (const std::optional<Divergence> d = playback.Diverged()) {
    const std::string ahead = playback.WhatDiffersAhead();
    std::fprintf(err, "torvane: %s: frame %d differs: %s%s%s\n", name.constData(), d->frame,
                 d->what.c_str(), ahead.empty() ? "" : "; ", ahead.c_str());
    return kReplayDiverges;
  }
  return kReplayMatches;
}

}  // namespace torvane
