// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "online/rank_text.h"

#include <gtest/gtest.h>

#include "app/language.h"
#include "support/qt_app.h"

namespace torvane {
namespace {

// The teens are the cases to watch: 11, 12 and 13, and numbers ending in 11 to 13 such as 111, 112
// and 1013, take "th" even though their last digit is 1, 2 or 3. Numbers like 21, 101 and 1021
// take "st".
TEST(RankTextTest, EnglishOrdinalsEndAsTheirLastDigitsSay) {
  struct Case {
    int64_t n;
    const char* text;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1, "1st"},
           {2, "2nd"},
           {3, "3rd"},
           {4, "4th"},
           {10, "10th"},
           {11, "11th"},
           {12, "12th"},
           {13, "13th"},
           {21, "21st"},
           {22, "22nd"},
           {23, "23rd"},
           {41, "41st"},
           {100, "100th"},
           {101, "101st"},
           {111, "111th"},
           {112, "112th"},
           {1013, "1013th"},
           {1021, "1021st"},
       }) {
    EXPECT_EQ(EnglishOrdinal(c.n).toStdString(), c.text);
  }
}

TEST(RankTextTest, PlacesReadInThePlayersLanguage) {
  // Each Translations lives only within its braces, so the Chinese one is gone before the English
  // one is made.
  testing::TestApp();
  {
    const Translations chinese(QStringLiteral("zh_CN"));
    // In English, RankLine(3, 41) below reads "3rd … 41st". The Chinese line carries the bare
    // numbers with no ordinal ending.
    EXPECT_EQ(RankLine(3, 41), QStringLiteral("本周第 3 名 · 总排名第 41 名"));
    EXPECT_EQ(RankLine(12, 112), QStringLiteral("本周第 12 名 · 总排名第 112 名"));
  }
  {
    const Translations english(QStringLiteral("en"));
    EXPECT_EQ(RankLine(3, 41), QStringLiteral("3rd this week · 41st all time"));
    EXPECT_EQ(RankLine(1, 2), QStringLiteral("1st this week · 2nd all time"));
    EXPECT_EQ(RankLine(11, 13), QStringLiteral("11th this week · 13th all time"));
  }
}

TEST(RankTextTest, ARefusalSaysWhyOnOneLineItsOwnWordsWhereTheCodeIsKnown) {
  testing::TestApp();
  {
    const Translations chinese(QStringLiteral("zh_CN"));
    // The server's text is empty here, and a known code still gives its own sentence.
    EXPECT_EQ(RefusalLine(QStringLiteral("expired_ticket"), {}),
              QStringLiteral("没有排名：这局游戏的票据已经过期"));
  }
  const Translations english(QStringLiteral("en"));
  // For a known code the game's own words are used, and the server's text ("whatever") is dropped.
  EXPECT_EQ(RefusalLine(QStringLiteral("used_ticket"), QStringLiteral("whatever")),
            QStringLiteral("Not ranked: the game's ticket was already used"));
  EXPECT_EQ(RefusalLine(QStringLiteral("no_ticket"), {}),
            QStringLiteral(
                "Not ranked: the game was not one of the online leaderboard's (it has no ticket)"));
  // A refusal the game does not know: the server's words, on one line.
  EXPECT_EQ(RefusalLine(QStringLiteral("new_rule"), QStringLiteral("too many\n  games today")),
            QStringLiteral("Not ranked: too many games today"));
  // Above, the newline and the indentation in the server's words became one space. Here, with no
  // server words, the unknown code itself follows "Not ranked: ".
  EXPECT_EQ(RefusalLine(QStringLiteral("new_rule"), {}), QStringLiteral("Not ranked: new_rule"));
}

}  // namespace
}  // namespace torvane
