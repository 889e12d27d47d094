// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// Every text the player reads, kept in one place. The Chinese texts are the game's own and
// the source texts of its translations (translations/torvane_*.ts): they are marked here for
// lupdate and read through Tr where they are shown. "%1", "%2" ... are filled in with
// QString::arg, all at once, so a name that itself holds "%1" stays as typed.
namespace torvane::texts {

// The one translation context of the game's texts.
inline constexpr const char* kContext = "Torvane";

// A text that reads like another in Chinese and may read otherwise in a translation; the
// disambiguation (QT_TRANSLATE_NOOP3) says which one it is, and keeps the two apart.
struct Text {
  const char* source;
  const char* disambiguation;
};

// `source` (one of the texts below) in the language the game speaks.
QString Tr(const char* source);
QString Tr(const Text& text);

// The main window; the game's name reads the same in every language.
inline constexpr const char* kWindowTitle = "Torvane V3.0";
// The main window showing a replay.
//: %1 is the main window's title, "Torvane V3.0".
inline constexpr const char* kReplayTitle = QT_TRANSLATE_NOOP("Torvane", "%1 - 录像回放");

// The replay window's bar: whose game it was (%1: the name entered for a new record, %2:
// when it was played, %3: the final score), or when and the score alone; the notice at the
// last frame, with or without the game's own end; and the fastest speed's name.
inline constexpr const char* kReplayCaptionNamed = QT_TRANSLATE_NOOP("Torvane", "%1 · %2 · %3 分");
inline constexpr const char* kReplayCaption = QT_TRANSLATE_NOOP("Torvane", "%1 · %2 分");
inline constexpr const char* kReplayEnded = QT_TRANSLATE_NOOP("Torvane", "回放结束");
inline constexpr const char* kReplayEndedGameOver =
    QT_TRANSLATE_NOOP("Torvane", "回放结束 · 游戏结束");
inline constexpr const char* kReplaySpeedMax = QT_TRANSLATE_NOOP("Torvane", "最快");

// The menus.
inline constexpr const char* kMenuGame = QT_TRANSLATE_NOOP("Torvane", "游戏");
inline constexpr const char* kMenuNewGame = QT_TRANSLATE_NOOP("Torvane", "新游戏");
inline constexpr const char* kMenuPause = QT_TRANSLATE_NOOP("Torvane", "游戏暂停");
inline constexpr const char* kMenuStyle = QT_TRANSLATE_NOOP("Torvane", "更换游戏画面");
inline constexpr const char* kMenuExit = QT_TRANSLATE_NOOP("Torvane", "退出");
//: The menu bar's second menu.
inline constexpr Text kMenuHelpMain = QT_TRANSLATE_NOOP3("Torvane", "帮助", "menu");
//: The help menu's item that shows the leaderboard window (F9).
inline constexpr Text kMenuLeaderboard = QT_TRANSLATE_NOOP3("Torvane", "排行榜", "menu item");
inline constexpr const char* kMenuHelp = QT_TRANSLATE_NOOP("Torvane", "帮助说明");
inline constexpr const char* kMenuHomepage = QT_TRANSLATE_NOOP("Torvane", "软件主页");
inline constexpr const char* kMenuQuilletHome = QT_TRANSLATE_NOOP("Torvane", "Quillet娱乐网");
inline constexpr const char* kMenuQuilletBrowser = QT_TRANSLATE_NOOP("Torvane", "Quillet浏览器");

// The key-help bar under the board; six spaces part the two phrases of the first label.
//: The key-help bar under the board: at most 187 pixels wide.
inline constexpr const char* kKeyHelp =
    QT_TRANSLATE_NOOP("Torvane", "方向键：移动      空格键：发子弹");
//: A label of the key-help bar, at most 65 pixels wide.
inline constexpr const char* kPauseLabel = QT_TRANSLATE_NOOP("Torvane", "F3：暂停");
//: A label of the key-help bar, at most 73 pixels wide.
inline constexpr const char* kStyleLabel = QT_TRANSLATE_NOOP("Torvane", "F5：换画面");
//: A label of the key-help bar, at most 75 pixels wide.
inline constexpr const char* kLeaderboardLabel = QT_TRANSLATE_NOOP("Torvane", "F9：排行榜");
inline constexpr const char* kLeaderboardTip = QT_TRANSLATE_NOOP("Torvane", "战绩排行榜");

// The help box.
//: The title of the help box (F1).
inline constexpr Text kHelpTitle = QT_TRANSLATE_NOOP3("Torvane", "帮助", "box title");
inline constexpr const char* kHelpText =
    QT_TRANSLATE_NOOP("Torvane", "方向键控制潜艇移动，空格键发子弹。请注意上空的飞机投弹!");

// The box that ends a game; its title is the window title.
inline constexpr const char* kGameOver =
    QT_TRANSLATE_NOOP("Torvane", "游戏结束!请关闭后重新启动游戏，每次新游戏的开始画面将随机变化。");

// The status lines at the top left of the board; the score and the strength follow the
// second and third in plain decimal.
//: The first status line: keep it short, the ammunition's icons follow at 38 pixels.
inline constexpr const char* kAmmoLabel = QT_TRANSLATE_NOOP("Torvane", " 弹药: ");
//: The second status line; the score follows.
inline constexpr const char* kScoreLabel = QT_TRANSLATE_NOOP("Torvane", " 分数: ");
//: The third status line; the ship's strength follows.
inline constexpr const char* kStrengthLabel = QT_TRANSLATE_NOOP("Torvane", " 强度: ");

// The status lines' labels in one language: the board speaks the language its game was
// played in, whatever the language of the window around it.
struct BoardTexts {
  QString ammo;
  QString score;
  QString strength;
};

// The board's texts in `language` (a name like "zh_CN" or "en"), read from the game's
// translations; a language the game has no translation into reads the game's own texts.
BoardTexts BoardTextsIn(const QString& language);

// The new-record question, its title (%1: the place) and text (%1: the score), and the name
// dialogue (%1: the place), whose texts are English in every language.
//: The new-record question's title; %1 is the place on the leaderboard (1 to 10).
inline constexpr const char* kRecordTitle = QT_TRANSLATE_NOOP("Torvane", "分数: %1.");
//: The new-record question; %1 is the score. Keep the line break.
inline constexpr const char* kRecordQuestion =
    QT_TRANSLATE_NOOP("Torvane", "恭喜! %1 你创造了一个新纪录!\r\n想要写入排行榜吗？");
inline constexpr const char* kNameTitle = "New HighScore: %1. place!";
inline constexpr const char* kNamePrompt = "Please input your name (Max 16 characters)";

// The leaderboard window: its title, its close label, and two lines per entry
// (%1: the place, %2: the name, %3: the points, %4: the date).
//: The leaderboard window's title, above the ten entries.
inline constexpr Text kLeaderboardTitle = QT_TRANSLATE_NOOP3("Torvane", "排行榜", "window title");
inline constexpr const char* kLeaderboardClose = QT_TRANSLATE_NOOP("Torvane", "关闭");
//: One entry of the leaderboard window, two lines in a column 165 pixels wide: %1 the place,
//: %2 the name (up to 16 characters), %3 the points, %4 the date. Keep both line breaks.
inline constexpr const char* kLeaderboardEntry =
    QT_TRANSLATE_NOOP("Torvane", "%1: %2\r\n分数: %3   日期: %4\r\n");
// An entry's context menu, where the game that made it is kept.
inline constexpr const char* kWatchThisGame = QT_TRANSLATE_NOOP("Torvane", "观看这局游戏");

// The replay window's export of its game as a video: the menu item, the file box's title
// and filter, the progress (%1 frames of %2 done) and a failure (%1: why, one line).
inline constexpr const char* kSaveVideo = QT_TRANSLATE_NOOP("Torvane", "保存为视频…");
inline constexpr const char* kSaveVideoTitle = QT_TRANSLATE_NOOP("Torvane", "保存为视频");
inline constexpr const char* kSaveVideoFilter = QT_TRANSLATE_NOOP("Torvane", "WebM 视频 (*.webm)");
inline constexpr const char* kSaveVideoProgress =
    QT_TRANSLATE_NOOP("Torvane", "正在保存视频：%1 / %2 帧");
inline constexpr const char* kSaveVideoCancel = QT_TRANSLATE_NOOP("Torvane", "取消");
inline constexpr const char* kSaveVideoFailed = QT_TRANSLATE_NOOP("Torvane", "视频没有保存：%1");

// The online leaderboard. The leaderboard window's context menu: join, or once joined, the
// server's page and leaving; the replay window's game menu sends its game.
inline constexpr const char* kCompeteOnline = QT_TRANSLATE_NOOP("Torvane", "在线比赛…");
inline constexpr const char* kOnlineLeaderboard = QT_TRANSLATE_NOOP("Torvane", "在线排行榜");
inline constexpr const char* kLeaveOnline = QT_TRANSLATE_NOOP("Torvane", "退出在线排行榜");
inline constexpr const char* kSendOnline = QT_TRANSLATE_NOOP("Torvane", "发送到在线排行榜");
//: The question before leaving, in a box titled kLeaveOnline.
inline constexpr const char* kLeaveOnlineQuestion = QT_TRANSLATE_NOOP(
    "Torvane", "退出后，服务器会删除你的名字和你在那里的所有游戏。确定要退出在线排行榜吗？");

// The box that asks before joining: its title, the two fields, what is sent, the link to
// the server's page (%1: its address) and the button that joins.
inline constexpr const char* kConsentTitle = QT_TRANSLATE_NOOP("Torvane", "在线比赛");
inline constexpr const char* kConsentServer = QT_TRANSLATE_NOOP("Torvane", "服务器地址：");
inline constexpr const char* kConsentName = QT_TRANSLATE_NOOP("Torvane", "显示的名字：");
//: What joining sends, in plain words; the box wraps it.
inline constexpr const char* kConsentWhat = QT_TRANSLATE_NOOP(
    "Torvane",
    "加入后，你以后的每一局游戏都会在结束后发送到这个服务器，由服务器重新回放并排名。"
    "发送的只有：每局游戏的录像（你的按键和它们的时间）和你选择的名字。"
    "录像里本地排行榜上其他人的名字和日期在发送前会被清除。"
    "你的名字、分数和录像会公开显示在服务器的网页上。"
    "随时可以在排行榜窗口的右键菜单里退出，服务器会删除你的名字和所有游戏。");
//: %1 is the server's page, a link.
inline constexpr const char* kConsentPage = QT_TRANSLATE_NOOP("Torvane", "服务器的网页：%1");
inline constexpr const char* kConsentJoin = QT_TRANSLATE_NOOP("Torvane", "加入");

// The desktop's notifications of the online leaderboard (their title is
// kOnlineLeaderboard). A ranked game's places: %1 this week's, %2 of all time, each an
// ordinal below.
//: %1 and %2 are ordinals ("3rd", "41st") made by the four texts "%1" that follow.
inline constexpr const char* kRankLine =
    QT_TRANSLATE_NOOP("Torvane", "本周第 %1 名 · 总排名第 %2 名");
//: An ordinal of a number ending in 1 but not 11 (1, 21, 101): "%1st" in English.
inline constexpr Text kOrdinalOne = QT_TRANSLATE_NOOP3("Torvane", "%1", "ordinal: 1, 21, 31");
//: An ordinal of a number ending in 2 but not 12 (2, 22, 102): "%1nd" in English.
inline constexpr Text kOrdinalTwo = QT_TRANSLATE_NOOP3("Torvane", "%1", "ordinal: 2, 22, 32");
//: An ordinal of a number ending in 3 but not 13 (3, 23, 103): "%1rd" in English.
inline constexpr Text kOrdinalFew = QT_TRANSLATE_NOOP3("Torvane", "%1", "ordinal: 3, 23, 33");
//: Any other ordinal (4, 11, 12, 13, 100): "%1th" in English.
inline constexpr Text kOrdinalOther = QT_TRANSLATE_NOOP3("Torvane", "%1", "ordinal: 4, 11, 12");
//: A game the server did not rank; %1 says why, one of the reasons below or the server's.
inline constexpr const char* kNotRanked = QT_TRANSLATE_NOOP("Torvane", "没有排名：%1");
inline constexpr const char* kRefusedNoTicket =
    QT_TRANSLATE_NOOP("Torvane", "这局游戏不是在线比赛的一局（没有票据）");
inline constexpr const char* kRefusedTicket =
    QT_TRANSLATE_NOOP("Torvane", "这局游戏的票据不是这个服务器发给你的");
inline constexpr const char* kRefusedUsedTicket =
    QT_TRANSLATE_NOOP("Torvane", "这局游戏的票据已经用过了");
inline constexpr const char* kRefusedExpiredTicket =
    QT_TRANSLATE_NOOP("Torvane", "这局游戏的票据已经过期");
inline constexpr const char* kRefusedTooLong = QT_TRANSLATE_NOOP("Torvane", "这局游戏太长了");
inline constexpr const char* kRefusedRules =
    QT_TRANSLATE_NOOP("Torvane", "这局游戏的规则版本和服务器的不同");
inline constexpr const char* kRefusedDiverges =
    QT_TRANSLATE_NOOP("Torvane", "服务器重新回放这局游戏的结果和录像不同");
inline constexpr const char* kRefusedDamaged = QT_TRANSLATE_NOOP("Torvane", "录像不完整或已损坏");
inline constexpr const char* kRefusedOthers =
    QT_TRANSLATE_NOOP("Torvane", "这局游戏是另一位玩家的");
inline constexpr const char* kRefusedPlayer = QT_TRANSLATE_NOOP("Torvane", "服务器上没有这位玩家");
//: A game the sender gave up on for now; the next start of the game sends it.
inline constexpr const char* kNotSentYet =
    QT_TRANSLATE_NOOP("Torvane", "无法连接服务器，这局游戏将在下次启动时发送");
//: Joined; %1 is the name shown on the server.
inline constexpr const char* kJoined = QT_TRANSLATE_NOOP("Torvane", "已加入在线排行榜，名字：%1");
//: %1 says why, one line.
inline constexpr const char* kJoinFailed = QT_TRANSLATE_NOOP("Torvane", "无法加入在线排行榜：%1");
inline constexpr const char* kLeft =
    QT_TRANSLATE_NOOP("Torvane", "已退出在线排行榜，服务器已删除你的名字和游戏");
//: %1 says why, one line.
inline constexpr const char* kLeaveFailed = QT_TRANSLATE_NOOP("Torvane", "无法退出在线排行榜：%1");
inline constexpr const char* kUnreachable = QT_TRANSLATE_NOOP("Torvane", "无法连接服务器");

}  // namespace torvane::texts
