// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// The Chinese manual page's words for each option of app/program_options.h, found by the
// option's names: its description, with the same marks and breaking its lines only at
// "\n" (groff breaks Chinese text only between source lines), and its value's name.
// torvane_manpage stops the build when an option has none here or one here is no option.
struct ChineseOption {
  // Holds the Chinese words that torvane_manpage sets in place of each option's English ones.
  // ChineseOf matches an entry only when names equals the option's names string as a whole, commas
  // and order included, so renaming an option or reordering its names leaves it without Chinese
  // words. Before any page is written, ChineseCoversTheOptions checks both directions and that
  // value is empty exactly when the option's value is, and Options rejects any line wider than 62
  // terminal columns, counting two for each character of three or more UTF-8 bytes.
  std::string_view names = {};
  // Typeset turns <...> into italics, "..." and an --option at a line start or after a space into
  // bold, and %1 into the command line's languages joined by 、, so quotes and angle brackets must
  // come in pairs. A line whose result starts with . or ' gets \& in front so groff does not read
  // it as a request.
  std::string_view description = {};
  // Set in italics after the option's bold names on its tag line; empty means the option takes no
  // value.
  std::string_view value = {};
};

// Entry order does not matter: the page lists options in the order of the program's own table and
// looks each one up here. Each string piece ending in \n is one source line of the page, and a
// last piece without one still becomes a line; a line such as "--thumbnail IN.tvr OUT.png SIZE。"
// starts with its option, so the option is set in bold.
inline constexpr ChineseOption kChineseOptions[] = {
    {.names = "h,help", .description = "显示选项的说明并退出。"},
    {.names = "v,version", .description = "显示版本并退出。"},
    {.names = "frame-stats",
     .description = "游戏结束时打印帧时间的统计：\n"
                    "帧数，以及帧间隔的中位数、\n"
                    "第 99 百分位数和最大值\n"
                    "（暂停和对话框的时间不计在内）。\n"
                    "与 --replay 同用时，\n"
                    "改为在录像播放结束时打印帧数、所用时间、\n"
                    "每秒帧数和每帧的处理器时间；\n"
                    "再加上 --replay-speed max，\n"
                    "即游戏的 timedemo。"},
    {.names = "seed",
     .description = "用种子 <数字>\n"
                    "（0 到 4294967295）而不是时钟发牌：\n"
                    "同一个数字每次都发出同样的潜艇、飞机和炸弹，\n"
                    "按同样的键就能把一局游戏再玩一遍。\n"
                    "录像使用它录下的种子：\n"
                    "此选项不能与 --replay 同用。",
     .value = "数字"},
    {.names = "replay",
     .description = "在游戏窗口中按录制时的节奏、\n"
                    "连同音效播放录像 <文件>；\n"
                    "\"last\" 播放 replays/ 中\n"
                    "最新的一局已结束的游戏（见“文件”一节）。\n"
                    "暂停或对话框停留只占一秒。\n"
                    "棋盘上方的回放栏显示这是谁的游戏、\n"
                    "时间、时间轴和速度，\n"
                    "回放可以随时前后跳转（见“按键”一节）；\n"
                    "游戏的按键和手柄什么也不操纵，\n"
                    "游戏结束时的对话框不会弹出，\n"
                    "而是使用当时录下的回答。\n"
                    "播放结束后最后一帧留在屏幕上。\n"
                    "录像回放既不读也不写 data.dat，\n"
                    "可以与正在进行的游戏同时运行。\n"
                    "无法播放的文件在打开任何窗口之前，\n"
                    "于标准错误上给出一行说明，\n"
                    "退出状态为 2。",
     .value = "文件"},
    {.names = "replay-speed",
     .description = "以录制节奏的 <速度> 倍播放录像：\n"
                    "0.5、1、2 或 4，\n"
                    "\"max\" 则以最快的速度播放\n"
                    "（只能与 --replay 同用）。\n"
                    "无论哪种速度，显示的帧都相同。",
     .value = "速度"},
    {.names = "verify",
     .description = "不打开窗口、不发声音，\n"
                    "以最快的速度重放录像 <文件>，\n"
                    "并打印 \"frames=N score=N strength=N hash=HEX\"。\n"
                    "游戏按录制的样子重放时退出状态为 0；\n"
                    "走了另一条路时为 1\n"
                    "（标准错误上的一行指出状态最先不同的帧\n"
                    "以及哪里不同）；\n"
                    "文件不是录像\n"
                    "（文件夹、管道或设备会立即被拒绝，不会打开）、\n"
                    "已损坏（例如游戏结束后还有内容），\n"
                    "或是在另一版本的游戏规则下录制的，\n"
                    "退出状态为 2\n"
                    "（标准错误上的一行说明原因）。",
     .value = "文件"},
    {.names = "thumbnail",
     .description = "不需要显示器，把录像 <文件> 的最后一帧棋盘\n"
                    "写成 PNG 图片并退出：\n"
                    "--thumbnail IN.tvr OUT.png SIZE。\n"
                    "图片的宽和高不超过最后给出的像素数\n"
                    "（达到棋盘本身的大小时，就是棋盘本身，\n"
                    "逐像素相同）。\n"
                    "文件管理器就这样显示录像。\n"
                    "文件不是录像或已损坏、\n"
                    "或图片的名字已被非文件占用\n"
                    "（文件夹、管道或设备，保持原样）时，\n"
                    "退出状态为 2；\n"
                    "没有写出图片时为 1\n"
                    "（录像本身绝不会被覆盖）。",
     .value = "文件"},
    {.names = "no-record", .description = "玩游戏但不写录像；排行榜照常保存。"},
    {.names = "export",
     .description = "不打开窗口、不需要显示器，\n"
                    "把录像 <文件>（或 \"last\"）\n"
                    "写成其后给出的 WebM 视频文件：\n"
                    "--export FILE.tvr OUT.webm。\n"
                    "每一帧的时长与游戏中相同，\n"
                    "暂停或对话框停留只占一秒，\n"
                    "游戏的音效在各自的帧上响起\n"
                    "（VP9 和 Opus，浏览器和聊天软件都能播放）。\n"
                    "终端上的一行显示已完成的帧数和剩余时间；\n"
                    "失败或中断的导出不会留下文件。\n"
                    "写出视频时退出状态为 0，\n"
                    "录像走了另一条路或视频无法写出时为 1\n"
                    "（录像本身绝不会被覆盖），\n"
                    "文件不是录像或已损坏、\n"
                    "视频的名字已被非文件占用\n"
                    "（文件夹、管道或设备，保持原样），\n"
                    "或此版本没有视频导出时为 2。",
     .value = "文件"},
    {.names = "export-scale",
     .description = "视频为棋盘大小的 <n> 倍，像素清晰：\n"
                    "1 到 8，默认为 2。",
     .value = "n"},
    {.names = "join-online",
     .description = "以 <网址> 之后给出的名字加入该网址的在线排行榜，然后退出：\n"
                    "--join-online URL NAME。\n"
                    "服务器为你建立一位玩家并给出一个令牌，\n"
                    "令牌和下一局的票据保存在配置文件夹\n"
                    "（$XDG_CONFIG_HOME，否则 ~/.config）\n"
                    "的 torvane/online.json 中，\n"
                    "只有玩家本人可读，从不打印。\n"
                    "此后每局游戏都由服务器的票据发牌，\n"
                    "结束后发送到服务器重新回放并排名（见 --submit）；\n"
                    "用 --seed 或 --no-record 玩的游戏不排名。\n"
                    "发送的内容：每局游戏的录像（按键和它们的时间），\n"
                    "其中排行榜上其他人的名字和日期已清除，以及你的名字。\n"
                    "排行榜窗口的右键菜单也可以加入，先有一个对话框说明这些。\n"
                    "加入后退出状态为 0，服务器拒绝或无法连接时为 1。",
     .value = "网址"},
    {.names = "submit",
     .description = "把录像 <文件>（或 \"last\"）\n"
                    "发送到用 --join-online 加入的在线排行榜排名，\n"
                    "并打印回答：这局游戏本周和总排名的名次，或服务器不排名的原因。\n"
                    "游戏在每局排名游戏结束后都在另一个进程中这样发送：\n"
                    "副本保存在 replays/ 旁的 outbox/ 中，直到服务器回答，\n"
                    "失败后间隔越来越长地重试，最多 15 分钟；\n"
                    "剩下的在游戏下次启动时发送。\n"
                    "回答也会以桌面通知显示。\n"
                    "排名时退出状态为 0，被拒绝或尚未发送时为 1，\n"
                    "文件不是录像或从未加入时为 2。",
     .value = "文件"},
    {.names = "leave-online",
     .description = "退出在线排行榜，然后退出：\n"
                    "服务器删除这位玩家和它的所有游戏，\n"
                    "为它保存的设置和 outbox/ 中等待发送的游戏也一并删除。\n"
                    "退出后退出状态为 0，无法连接服务器时为 1（这时什么都不删除）。"},
    {.names = "language",
     .description = "使用 <语言>（%1）\n"
                    "而不是桌面的语言。",
     .value = "语言"},
    {.names = "platform",
     .description = "Qt 工具包自己的选项：\n"
                    "使用的窗口系统，\n"
                    "\"wayland\" 或 \"xcb\"（X11）。",
     .value = "名称"},
    {.names = "display",
     .description = "Qt 工具包自己的选项：\n"
                    "打开窗口所用的 X11 显示。",
     .value = "显示"},
};
