// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/window_font.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace torvane {
namespace {

// The font that has the board's Chinese glyphs, as Debian installs it (fonts-wqy-microhei).
constexpr const char* kChineseFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";

// The Chinese font is loaded from its file, not looked up by name: a file manager's
// thumbnail sandbox has no fontconfig configuration, which names no fonts, and the board
// would come out in another family there. Where the file is absent, the name is looked up.
QString ChineseFamily() {
  static QString loaded;
  // Fonts are loaded into an application's database: before there is one, the name serves.
  if (loaded.isEmpty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kChineseFontFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    loaded = families.contains(QString::fromUtf8(kChineseFamily)) || families.isEmpty()
                 ? QString::fromUtf8(kChineseFamily)
                 : families.first();
  }
  return loaded.isEmpty() ? QString::fromUtf8(kChineseFamily) : loaded;
}

}  // namespace

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), ChineseFamily(), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Noto Sans SC"), QStringLiteral("Droid Sans Fallback"),
                    QStringLiteral("DejaVu Sans")});
  font.setPointSizeF(8.25);
  font.setStyleStrategy(QFont::PreferDefault);
  // Slight hinting, as a fontconfig configuration usually asks and none at all does not.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

}  // namespace torvane
