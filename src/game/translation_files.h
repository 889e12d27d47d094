// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace torvane {

// The game's own language: its texts are written in it and need no translation.
inline constexpr const char* kNativeLanguage = "zh_CN";

// The languages the game's compiled-in translations (translations/torvane_*.ts) speak, as
// names like "en".
QStringList TranslatedLanguages();

// Loads the game's translation into `language` into `translator`; false for the game's own
// language and for a language it has no translation into.
bool LoadGameTranslation(QTranslator& translator, const QString& language);

}  // namespace torvane
