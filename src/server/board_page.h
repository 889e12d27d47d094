// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

#include "server/leaderboard_store.h"

namespace torvane {

enum class PageLanguage { English, Chinese };

// The language a browser asks for first among the page's two, by Accept-Language's weights;
// English when it names neither.
PageLanguage LanguageOf(std::string_view acceptLanguage);

// `text` with &, <, >, " and ' written as entities.
QString EscapeHtml(const QString& text);

// The page: both boards as plain HTML (no script), each entry with its rank, name, score,
// date, length, thumbnail and links to its replay and video.
QByteArray BoardPage(const std::vector<BoardEntry>& allTime, const std::vector<BoardEntry>& week,
                     int64_t weekMs, int32_t rules, PageLanguage language);

// The page's style sheet, served as a file of its own: the page allows no inline style.
QByteArray PageStyle();

}  // namespace torvane
