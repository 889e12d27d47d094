// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/sprite_store.h"

#include <QPixmap>
#include <QString>

#include "icon_sizes.h"

// The pictures are compiled into this library; a static library must pull its resources in
// by name, and that can only be done outside any namespace.
static void LoadSpriteResources() {
  // Registers the compiled "sprites" resources so that the ":/" paths below resolve.
  Q_INIT_RESOURCE(sprites);
}

namespace torvane {
namespace {

// A name with no resource gives a null image.
QImage Load(const QString& name, QImage::Format format) {
  return QImage(QStringLiteral(":/torvane/assets/") + name + QStringLiteral(".png"))
      .convertToFormat(format);
}

}  // namespace

SpriteStore::SpriteStore() {
  LoadSpriteResources();
  for (int kind = 0; kind < kSpriteKinds; ++kind) {
    KindImages& images = kinds_[static_cast<size_t>(kind)];
    // The frame counts come from kSpriteFiles; each picture's mask is the file of the same name
    // with "_m", at the same index.
    for (int i = 0; i < kSpriteFiles[static_cast<size_t>(kind)].pictures; ++i) {
      const QString name = QString::fromStdString(SpritePictureFile(static_cast<Sprite>(kind), i));
      images.pictures.push_back(Load(name, QImage::Format_RGB32));
      images.masks.push_back(Load(name + QStringLiteral("_m"), QImage::Format_RGB32));
    }
  }
  for (int i = 0; i < kScenePictures; ++i) {
    scenes_[static_cast<size_t>(i)] =
        Load(QStringLiteral("scene") + QString::number(i), QImage::Format_RGB32);
  }
  // Scenes without a picture of their own share scene 0's image data, as QImage copies do until
  // one is written.
  for (int i = kScenePictures; i < kSceneCount; ++i) scenes_[static_cast<size_t>(i)] = scenes_[0];
  // One icon per size, in kIconSizes order.
  for (int size : kIconSizes) {
    icons_.push_back(
        Load(QStringLiteral("icon") + QString::number(size), QImage::Format_ARGB32_Premultiplied));
  }
  hand_ = Load(QStringLiteral("hand"), QImage::Format_ARGB32_Premultiplied);
}

const QImage& SpriteStore::Picture(Sprite s, int index) const {
  // at() throws std::out_of_range for an unknown kind or frame.
  return kinds_.at(static_cast<size_t>(s)).pictures.at(static_cast<size_t>(index));
}

const QImage& SpriteStore::Mask(Sprite s, int index) const {
  return kinds_.at(static_cast<size_t>(s)).masks.at(static_cast<size_t>(index));
}

int SpriteStore::Frames(Sprite s) const {
  return static_cast<int>(kinds_.at(static_cast<size_t>(s)).pictures.size());
}

const QImage& SpriteStore::Scene(int index) const {
  return scenes_.at(static_cast<size_t>(index));
}

QIcon SpriteStore::WindowIcon() const {
  QIcon icon;
  // Each size goes in as its own pixmap, for QIcon to choose from.
  for (const QImage& image : icons_) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

QCursor SpriteStore::HandCursor() const {
  // The pointer acts at pixel (12, 1) of the hand picture.
  return QCursor(QPixmap::fromImage(hand_), kHandHotX, kHandHotY);
}

}  // namespace torvane
