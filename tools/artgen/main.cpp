// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Remakes every picture of the game: torvane_artgen <output folder>
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "art.h"
#include "game/world.h"
#include "icon_sizes.h"
#include "sprite_files.h"
#include "sprite_list.h"

using artgen::Mirrored;
using artgen::WriteImage;
using artgen::WritePair;
using torvane::Sprite;

namespace {

// Writes the pictures of a kind, as many as the game's list of sprites gives it.
void WriteKind(const std::vector<QImage>& pictures, const QString& dir, Sprite kind) {
  const torvane::SpriteFiles& files = torvane::kSpriteFiles[static_cast<size_t>(kind)];
  if (pictures.size() != static_cast<size_t>(files.pictures)) {
    std::fprintf(stderr, "%s: %zu pictures drawn, %d listed\n", files.name, pictures.size(),
                 files.pictures);
    std::exit(1);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    WritePair(pictures[i], dir,
              QString::fromStdString(torvane::SpritePictureFile(kind, static_cast<int>(i))));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }

  // Each of these faces left; its mirror is the right-facing picture.
  const struct {
    QImage art;
    Sprite kind;
    Sprite mirror;
  } facing[] = {{artgen::ShipArt(), Sprite::Ship, Sprite::Ship2},
                {artgen::SubmarineArt(), Sprite::Sub1, Sprite::Sub2},
                {artgen::WreckArt(), Sprite::Crash1, Sprite::Crash2},
                {artgen::PlaneArt(), Sprite::Plane1, Sprite::Plane2}};
  for (const auto& f : facing) {
    WriteKind({f.art}, dir, f.kind);
    WriteKind({Mirrored(f.art)}, dir, f.mirror);
  }
  WriteKind({artgen::MineArt()}, dir, Sprite::Mine);
  WriteKind(artgen::ExplosionArt(), dir, Sprite::Exp);
  WriteKind(artgen::CreatureArt(), dir, Sprite::Zindel);

  // The scenes after these show the first one's picture again.
  for (int i = 0; i < torvane::kScenePictures; ++i)
    WriteImage(artgen::SceneArt(i), dir, QString("scene%1").arg(i));

  for (int size : torvane::kIconSizes) {
    WriteImage(artgen::IconArt(size), dir, QString("icon%1").arg(size));
  }
  WriteImage(artgen::HandArt(), dir, "hand");
  return 0;
}
