// Remakes every picture of the game: torvane_artgen <output folder>
#include <QDir>
#include <QString>
#include <cstdio>

#include "art.h"
#include "icon_sizes.h"
#include "sprite_files.h"

using artgen::Mirrored;
using artgen::WriteImage;
using artgen::WritePair;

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
    const char* name;
    const char* mirrorName;
  } facing[] = {{artgen::ShipArt(), "ship", "ship2"},
                {artgen::SubmarineArt(), "sub1", "sub2"},
                {artgen::WreckArt(), "crash1", "crash2"},
                {artgen::PlaneArt(), "plane1", "plane2"}};
  for (const auto& f : facing) {
    WritePair(f.art, dir, f.name);
    WritePair(Mirrored(f.art), dir, f.mirrorName);
  }
  WritePair(artgen::MineArt(), dir, "mine");

  const std::vector<QImage> blasts = artgen::ExplosionArt();
  for (size_t i = 0; i < blasts.size(); ++i) WritePair(blasts[i], dir, QString("exp%1").arg(i));
  const std::vector<QImage> creature = artgen::CreatureArt();
  for (size_t i = 0; i < creature.size(); ++i) {
    WritePair(creature[i], dir, QString("zindel%1").arg(i));
  }

  // Scene 5 is scene 0 again; the game shares the one picture.
  for (int i = 0; i < 5; ++i) WriteImage(artgen::SceneArt(i), dir, QString("scene%1").arg(i));

  for (int size : torvane::kIconSizes) {
    WriteImage(artgen::IconArt(size), dir, QString("icon%1").arg(size));
  }
  WriteImage(artgen::HandArt(), dir, "hand");
  return 0;
}
