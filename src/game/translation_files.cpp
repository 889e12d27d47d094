// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/translation_files.h"

#include <QDir>

namespace torvane {
namespace {

// Where the build puts the compiled translations, as torvane_<language>.qm.
const QString kGameTranslations = QStringLiteral(":/i18n");
const QString kGamePrefix = QStringLiteral("torvane_");
const QString kSuffix = QStringLiteral(".qm");

}  // namespace

QStringList TranslatedLanguages() {
  QStringList languages;
  const QStringList files =
      QDir(kGameTranslations).entryList({kGamePrefix + QLatin1Char('*') + kSuffix}, QDir::Files);
  for (const QString& file : files)
    languages << file.mid(kGamePrefix.size()).chopped(static_cast<int>(kSuffix.size()));
  return languages;
}

bool LoadGameTranslation(QTranslator& translator, const QString& language) {
  // A name is a language, never a path.
  if (language == QLatin1String(kNativeLanguage) || !TranslatedLanguages().contains(language))
    return false;
  return translator.load(kGamePrefix + language, kGameTranslations);
}

}  // namespace torvane
