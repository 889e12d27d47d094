// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/rank_text.h"

#include <array>
#include <string_view>

#include <QFileInfo>

#include "game/texts.h"

namespace torvane {
namespace {

enum class OrdinalKind { kOne, kTwo, kFew, kOther };

// English's rule; a language that needs others says so in its translations of the four.
OrdinalKind KindOf(int64_t n) {
  // 11, 12, 13 and 111 give kOther. 21 gives kOne, 22 gives kTwo, 23 gives kFew, and 101 gives
  // kOne. A negative n has a negative remainder and gives kOther.
  const int64_t tens = n % 100;
  if (tens >= 11 && tens <= 13) return OrdinalKind::kOther;
  switch (n % 10) {
    case 1:
      return OrdinalKind::kOne;
    case 2:
      return OrdinalKind::kTwo;
    case 3:
      return OrdinalKind::kFew;
    default:
      return OrdinalKind::kOther;
  }
}

QString Ordinal(int64_t n) {
  static constexpr std::array<texts::Text, 4> kTexts = {texts::kOrdinalOne, texts::kOrdinalTwo,
                                                        texts::kOrdinalFew, texts::kOrdinalOther};
  // The cast indexes the texts in the enum's order, so the two lists must stay in the same order.
  return texts::Tr(kTexts[static_cast<size_t>(KindOf(n))]).arg(n);
}

struct Reason {
  // These codes are compared with the server's code as Latin-1 text.
  std::string_view code;
  const char* text;
};

// The server's refusals by code (replay/submission_check.h and the API's own).
constexpr auto kReasons = std::to_array<Reason>({
    {"no_ticket", texts::kRefusedNoTicket},
    {"unknown_ticket", texts::kRefusedTicket},
    {"foreign_ticket", texts::kRefusedTicket},
    {"seeds", texts::kRefusedTicket},
    {"used_ticket", texts::kRefusedUsedTicket},
    {"expired_ticket", texts::kRefusedExpiredTicket},
    {"longer_than_ticket", texts::kRefusedTooLong},
    {"too_large", texts::kRefusedTooLong},
    {"too_many_frames", texts::kRefusedTooLong},
    {"rules_version", texts::kRefusedRules},
    {"diverges", texts::kRefusedDiverges},
    {"too_fast", texts::kRefusedDiverges},
    {"unreadable", texts::kRefusedDamaged},
    {"cut_off", texts::kRefusedDamaged},
    {"damaged", texts::kRefusedDamaged},
    {"not_ended", texts::kRefusedDamaged},
    {"other_players_tape", texts::kRefusedOthers},
    {"bad_token", texts::kRefusedPlayer},
    {"no_token", texts::kRefusedPlayer},
});

}  // namespace

QString EnglishOrdinal(int64_t n) {
  static constexpr std::array<const char*, 4> kEndings = {"st", "nd", "rd", "th"};
  // 1 gives "1st", 12 gives "12th", 22 gives "22nd", and 103 gives "103rd".
  return QString::number(n) + QLatin1String(kEndings[static_cast<size_t>(KindOf(n))]);
}

QString RankLine(int64_t week, int64_t allTime) {
  return texts::Tr(texts::kRankLine).arg(Ordinal(week), Ordinal(allTime));
}

QString RefusalLine(const QString& code, const QString& serverReason) {
  QString why;
  // Several codes share one text. For example, "seeds" and "foreign_ticket" both read as the
  // ticket refusal.
  for (const Reason& reason : kReasons)
    if (code == QLatin1String(reason.code.data(), static_cast<qsizetype>(reason.code.size())))
      why = texts::Tr(reason.text);
  if (why.isEmpty()) {
    // The server's own words, on one line.
    why = serverReason.simplified();
    if (why.isEmpty()) why = code;
  }
  return texts::Tr(texts::kNotRanked).arg(why);
}

QString SentTerminalLine(const SentGame& game) {
  const QString name = QFileInfo(game.entry).fileName();
  switch (game.result) {
    case SentGame::Result::kRanked:
      // For example, "game: ranked, 1200 points: 3rd this week, 41st all time".
      return QStringLiteral("%1: ranked, %2 points: %3 this week, %4 of all time")
          .arg(name)
          .arg(game.score)
          .arg(EnglishOrdinal(game.week), EnglishOrdinal(game.allTime));
    case SentGame::Result::kRefused:
      return QStringLiteral("%1: not ranked (%2): %3").arg(name, game.code, game.reason);
    case SentGame::Result::kNotYet:
      break;
  }
  // kNotYet reaches this line, as does any result the switch does not return for.
  return QStringLiteral("%1: not sent yet (%2); it waits in the outbox for the next start")
      .arg(name, game.reason);
}

// Returns the notice in the player's language: places for a ranked game, the refusal reason for a
// refused one, and the not-sent-yet text otherwise.
QString SentNotice(const SentGame& game) {
  switch (game.result) {
    case SentGame::Result::kRanked:
      return RankLine(game.week, game.allTime);
    case SentGame::Result::kRefused:
      return RefusalLine(game.code, game.reason);
    case SentGame::Result::kNotYet:
      break;
  }
  return texts::Tr(texts::kNotSentYet);
}

}  // namespace torvane
