// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

// Every text the server's page shows, written in the game's own language; the other
// languages come from translations/torvane-server_*.ts, made from this file.
namespace torvane::page_texts {

inline constexpr const char* kContext = "TorvaneServer";

inline constexpr const char* kTitle = QT_TRANSLATE_NOOP("TorvaneServer", "Torvane 排行榜");
inline constexpr const char* kAllTime = QT_TRANSLATE_NOOP("TorvaneServer", "总排行");
//: %1 is the date of the week's Monday.
inline constexpr const char* kWeek = QT_TRANSLATE_NOOP("TorvaneServer", "本周（自 %1 起）");
inline constexpr const char* kRank = QT_TRANSLATE_NOOP("TorvaneServer", "名次");
inline constexpr const char* kName = QT_TRANSLATE_NOOP("TorvaneServer", "名字");
inline constexpr const char* kScore = QT_TRANSLATE_NOOP("TorvaneServer", "分数");
inline constexpr const char* kDate = QT_TRANSLATE_NOOP("TorvaneServer", "日期");
inline constexpr const char* kLength = QT_TRANSLATE_NOOP("TorvaneServer", "时长");
inline constexpr const char* kPicture = QT_TRANSLATE_NOOP("TorvaneServer", "最后画面");
inline constexpr const char* kReplay = QT_TRANSLATE_NOOP("TorvaneServer", "录像");
inline constexpr const char* kVideo = QT_TRANSLATE_NOOP("TorvaneServer", "视频");
inline constexpr const char* kEmpty = QT_TRANSLATE_NOOP("TorvaneServer", "还没有游戏。");
inline constexpr const char* kNote = QT_TRANSLATE_NOOP(
    "TorvaneServer", "这里的每个分数都由服务器亲自重放录像核实。在游戏中打开录像即可观看。");

}  // namespace torvane::page_texts
