// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/texts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <string_view>

#include "build_config.h"
#include "game/translation_files.h"

namespace torvane::texts {

// The title is the game's own text and names its version: a new version changes both.
static_assert(std::string_view(kWindowTitle).ends_with(" V" TORVANE_VERSION),
              "the window title names another version than the project's");

QString Tr(const char* source) {
  return QCoreApplication::translate(kContext, source);
}

QString Tr(const Text& text) {
  return QCoreApplication::translate(kContext, text.source, text.disambiguation);
}

BoardTexts BoardTextsIn(const QString& language) {
  QTranslator translator;
  const bool translated = LoadGameTranslation(translator, language);
  const auto in = [&](const char* source) {
    const QString text = translated ? translator.translate(kContext, source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
  };
  return {in(kAmmoLabel), in(kScoreLabel), in(kStrengthLabel)};
}

}  // namespace torvane::texts
