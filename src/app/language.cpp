// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace torvane {
namespace {

// Where the build puts the compiled translations, as torvane_<language>.qm.
const QString kGameTranslations = QStringLiteral(":/i18n");
const QString kGamePrefix = QStringLiteral("torvane_");

QString LanguageOnly(const QString& name) {
  return name.section(QLatin1Char('_'), 0, 0);
}

}  // namespace

QStringList GameLanguages() {
  QStringList languages{QString::fromLatin1(kNativeLanguage)};
  const QStringList files =
      QDir(kGameTranslations).entryList({kGamePrefix + QStringLiteral("*.qm")}, QDir::Files);
  for (const QString& file : files)
    languages << file.mid(kGamePrefix.size()).chopped(static_cast<int>(qstrlen(".qm")));
  return languages;
}

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available) {
  const QString native = QString::fromLatin1(kNativeLanguage);
  for (QString wanted : uiLanguages) {
    wanted.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (wanted == QLatin1String("C") || wanted == QLatin1String("POSIX")) return native;
    if (available.contains(wanted)) return wanted;
    for (const QString& spoken : available)
      if (LanguageOnly(spoken) == LanguageOnly(wanted)) return spoken;
  }
  const QString fallback = QString::fromLatin1(kFallbackLanguage);
  if (uiLanguages.isEmpty() || !available.contains(fallback)) return native;
  return fallback;
}

Translations::Translations(const QString& language) {
  if (language != QLatin1String(kNativeLanguage) &&
      game_.load(kGamePrefix + language, kGameTranslations))
    QCoreApplication::installTranslator(&game_);
  // Qt's own texts are English unless translated.
  if (LanguageOnly(language) != QLatin1String("en") &&
      qt_.load(QStringLiteral("qtbase_") + language,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt_);
}

Translations::~Translations() {
  QCoreApplication::removeTranslator(&qt_);
  QCoreApplication::removeTranslator(&game_);
}

}  // namespace torvane
