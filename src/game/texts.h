#pragma once

// Every text the player reads, kept in one place. "%1", "%2" ... are filled in with
// QString::arg, all at once, so a name that itself holds "%1" stays as typed.
namespace torvane::texts {

// The main window.
inline constexpr const char* kWindowTitle = "Torvane V3.0";

// The menus.
inline constexpr const char* kMenuGame = "游戏";
inline constexpr const char* kMenuNewGame = "新游戏";
inline constexpr const char* kMenuPause = "游戏暂停";
inline constexpr const char* kMenuStyle = "更换游戏画面";
inline constexpr const char* kMenuExit = "退出";
inline constexpr const char* kMenuHelpMain = "帮助";
inline constexpr const char* kMenuLeaderboard = "排行榜";
inline constexpr const char* kMenuHelp = "帮助说明";
inline constexpr const char* kMenuHomepage = "软件主页";
inline constexpr const char* kMenuQuilletHome = "Quillet娱乐网";
inline constexpr const char* kMenuQuilletBrowser = "Quillet浏览器";

// The key-help bar under the board; six spaces part the two phrases of the first label.
inline constexpr const char* kKeyHelp = "方向键：移动      空格键：发子弹";
inline constexpr const char* kPauseLabel = "F3：暂停";
inline constexpr const char* kStyleLabel = "F5：换画面";
inline constexpr const char* kLeaderboardLabel = "F9：排行榜";
inline constexpr const char* kLeaderboardTip = "战绩排行榜";

// The help box.
inline constexpr const char* kHelpTitle = "帮助";
inline constexpr const char* kHelpText = "方向键控制潜艇移动，空格键发子弹。请注意上空的飞机投弹!";

// The box that ends a game; its title is the window title.
inline constexpr const char* kGameOver =
    "游戏结束!请关闭后重新启动游戏，每次新游戏的开始画面将随机变化。";

// The status lines at the top left of the board; the score and the strength follow the
// second and third in plain decimal.
inline constexpr const char* kAmmoLabel = " 弹药: ";
inline constexpr const char* kScoreLabel = " 分数: ";
inline constexpr const char* kStrengthLabel = " 强度: ";

// The new-record question, its title (%1: the place) and text (%1: the score), and the name
// dialogue (%1: the place).
inline constexpr const char* kRecordTitle = "分数: %1.";
inline constexpr const char* kRecordQuestion = "恭喜! %1 你创造了一个新纪录!\r\n想要写入排行榜吗？";
inline constexpr const char* kNameTitle = "New HighScore: %1. place!";
inline constexpr const char* kNamePrompt = "Please input your name (Max 16 characters)";

// The leaderboard window: its title, its close label, and two lines per entry
// (%1: the place, %2: the name, %3: the points, %4: the date).
inline constexpr const char* kLeaderboardTitle = "排行榜";
inline constexpr const char* kLeaderboardClose = "关闭";
inline constexpr const char* kLeaderboardEntry = "%1: %2\r\n分数: %3   日期: %4\r\n";

}  // namespace torvane::texts
