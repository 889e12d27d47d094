// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

#include "online/outbox_sender.h"

namespace torvane {

// "3rd" for 3 in English: what the terminal says in every language.
QString EnglishOrdinal(int64_t n);

// A ranked game's places in the player's language: "本周第 3 名 · 总排名第 41 名",
// "3rd this week · 41st all time".
QString RankLine(int64_t week, int64_t allTime);

// Why the server did not rank a game, in one line in the player's language: its reason
// for a refusal it names by `code`, else the server's own words.
QString RefusalLine(const QString& code, const QString& serverReason);

// What became of a game sent: a line for the terminal (English), and one for the desktop's
// notification in the player's language.
QString SentTerminalLine(const SentGame& game);
QString SentNotice(const SentGame& game);

}  // namespace torvane
