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

}  // namespace torvane::texts
