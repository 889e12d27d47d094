// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace torvane {
namespace {

// The part before the first underscore: "zh_CN" gives "zh", and a name without one comes back
// whole.
QString LanguageOnly(const QString& name) {
  return name.section(QLatin1Char('_'), 0, 0);
}

}  // namespace

QStringList GameLanguages() {
  return QStringList{QString::fromLatin1(kNativeLanguage)} + TranslatedLanguages();
}

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available) {
  const QString native = QString::fromLatin1(kNativeLanguage);
  // Each desktop language, best first, is tried exactly and then by language alone: for "de-AT"
  // with only "de_DE" available, the dash becomes an underscore, nothing matches exactly, and "de"
  // matches "de_DE".
  for (QString wanted : uiLanguages) {
    wanted.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (wanted == QLatin1String("C") || wanted == QLatin1String("POSIX")) return native;
    if (available.contains(wanted)) return wanted;
    for (const QString& spoken : available)
      if (LanguageOnly(spoken) == LanguageOnly(wanted)) return spoken;
  }
  const QString fallback = QString::fromLatin1(kFallbackLanguage);
  // No desktop language at all, or no fallback translation available, gives the game's own
  // language.
  if (uiLanguages.isEmpty() || !available.contains(fallback)) return native;
  return fallback;
}

Translations::Translations(const QString& language) {
  if (LoadGameTranslation(game_, language)) QCoreApplication::installTranslator(&game_);
  // Qt's own texts are English unless translated.
  if (LanguageOnly(language) != QLatin1String("en") &&
      qt_.load(QStringLiteral("qtbase_") + language,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt_);
}

// Removed in the reverse order of installation, before the members themselves are destroyed.
Translations::~Translations() {
  QCoreApplication::removeTranslator(&qt_);
  QCoreApplication::removeTranslator(&game_);
}

}  // namespace torvane
