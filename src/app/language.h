// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include "game/translation_files.h"

namespace torvane {

// The language shown to a player whose languages the game does not speak.
inline constexpr const char* kFallbackLanguage = "en";

// Every language the game speaks: its own and one per translation compiled into it, as
// names like "zh_CN" or "en".
QStringList GameLanguages();

// The first of the desktop's UI languages (`uiLanguages`, best first, as
// QLocale::uiLanguages gives them) that one of `available` speaks. No locale at all ("C",
// "POSIX", or an empty list) is the game's own language; languages the game does not speak
// fall back to English.
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available);

// While it lives, the application speaks `language`: the game's texts and Qt's own (the
// buttons of its boxes, the context menu of a text field).
class Translations {
 public:
  explicit Translations(const QString& language);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

 private:
  QTranslator game_;
  QTranslator qt_;
};

}  // namespace torvane
