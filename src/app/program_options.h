// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace torvane {

// One option of the command line, described once: the parser takes its names from here,
// `--help` prints its English description, and the build writes the OPTIONS sections of
// the English and the Chinese manual pages from both descriptions (tools/manpage).
//
// A description is plain text with three marks that the manual pages set in type and
// `--help` prints as they are: `<value>` (the option's value, in italics), `--option`
// (in bold) and a literal word in double quotes ("last", in bold, without the quotes).
// "%1" stands for the languages the game speaks. The Chinese description breaks its lines
// only where a manual page may (at "\n"): groff breaks Chinese text only between source
// lines, so no line may be longer than a line of the page, and the generator refuses one.
struct ProgramOption {
  // Its names, comma-separated: "h,help".
  std::string_view names = {};
  std::string_view description = {};
  std::string_view descriptionZh = {};
  // Its value's name in English and in Chinese; empty for a switch.
  std::string_view value = {};
  std::string_view valueZh = {};
  // One of Qt's own options (single dash), which the window system reads itself: let
  // through, and described in the manual pages only.
  bool qt = false;
};

inline constexpr auto kProgramOptions = std::to_array<ProgramOption>({
    {.names = "h,help",
     .description = "Show this help and exit.",
     .descriptionZh = "显示选项的说明并退出。"},
    {.names = "v,version",
     .description = "Show the version and exit.",
     .descriptionZh = "显示版本并退出。"},
    {.names = "frame-stats",
     .description =
         "Print statistics of the frame timing when the game ends: the number of frames and the "
         "median, 99th percentile and longest interval between frames (time spent paused or in a "
         "box is left out). With --replay, print at the replay's end its frames, the time they "
         "took, the frames per second and the processor time per frame instead: with "
         "--replay-speed max, the game's timedemo.",
     .descriptionZh = "游戏结束时打印帧时间的统计：\n"
                      "帧数，以及帧间隔的中位数、\n"
                      "第 99 百分位数和最大值\n"
                      "（暂停和对话框的时间不计在内）。\n"
                      "与 --replay 同用时，\n"
                      "改为在录像播放结束时打印帧数、所用时间、\n"
                      "每秒帧数和每帧的处理器时间；\n"
                      "再加上 --replay-speed max，\n"
                      "即游戏的 timedemo。"},
    {.names = "seed",
     .description =
         "Deal the game from seed <number> (0 to 4294967295) instead of the clock: the same "
         "number deals the same submarines, aircraft and bombs every time, so that a game can be "
         "played again with the same keys. A replay plays the seeds it recorded: this option "
         "does not go with --replay.",
     .descriptionZh = "用种子 <数字>\n"
                      "（0 到 4294967295）而不是时钟发牌：\n"
                      "同一个数字每次都发出同样的潜艇、飞机和炸弹，\n"
                      "按同样的键就能把一局游戏再玩一遍。\n"
                      "录像使用它录下的种子：\n"
                      "此选项不能与 --replay 同用。",
     .value = "number",
     .valueZh = "数字"},
    {.names = "replay",
     .description =
         "Play the replay <file> in the game's window, at the pace it was recorded at (a pause "
         "or a box left open lasting one second) and with its sounds; \"last\" plays the newest "
         "finished game kept in replays/ (see FILES in the manual page). A bar over the board "
         "shows whose game it is, the time, a timeline and the speed, and the replay goes "
         "anywhere at once, both ways (see KEYS in the manual page); the game's keys and the "
         "gamepad steer nothing, and the boxes of the game's end are not shown: the answers "
         "given then are played. At its end the last frame stays on screen. A replay neither reads "
         "nor writes data.dat and runs beside a game being played. A file that cannot be played "
         "gets one line on standard error and exit status 2 before any window opens.",
     .descriptionZh = "在游戏窗口中按录制时的节奏、\n"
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
     .value = "file",
     .valueZh = "文件"},
    {.names = "replay-speed",
     .description =
         "Play the replay at <speed> times its recorded pace: 0.5, 1, 2 or 4, or \"max\" as fast "
         "as it goes (with --replay only). The same frames are shown at every speed.",
     .descriptionZh = "以录制节奏的 <速度> 倍播放录像：\n"
                      "0.5、1、2 或 4，\n"
                      "\"max\" 则以最快的速度播放\n"
                      "（只能与 --replay 同用）。\n"
                      "无论哪种速度，显示的帧都相同。",
     .value = "speed",
     .valueZh = "速度"},
    {.names = "verify",
     .description =
         "Play the replay <file> again without a window or a sound, as fast as it goes, and "
         "print \"frames=N score=N strength=N hash=HEX\". The exit status is 0 when the game "
         "plays as recorded, 1 when it goes another way (a line on standard error names the "
         "first frame where its state differs, and what differs), and 2 for a file that is no "
         "replay (a folder, a pipe or a device is refused at once, unopened), is damaged (it "
         "goes on after the game ended, say), or was recorded under another version of the "
         "game's rules (a line on standard error says why).",
     .descriptionZh = "不打开窗口、不发声音，\n"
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
     .value = "file",
     .valueZh = "文件"},
    {.names = "thumbnail",
     .description =
         "Write the last board of the replay <file> as a PNG picture to the file named after "
         "it, at most as wide and high as the number of pixels given last (at the board's own "
         "size or more, the board itself, pixel for pixel), without a display, and exit: "
         "--thumbnail IN.tvr OUT.png SIZE. What file managers show for a replay. The exit "
         "status is 2 for a file that is no replay, 1 when no picture was written.",
     .descriptionZh = "不需要显示器，把录像 <文件> 的最后一帧棋盘\n"
                      "写成 PNG 图片并退出：\n"
                      "--thumbnail IN.tvr OUT.png SIZE。\n"
                      "图片的宽和高不超过最后给出的像素数\n"
                      "（达到棋盘本身的大小时，就是棋盘本身，\n"
                      "逐像素相同）。\n"
                      "文件管理器就这样显示录像。\n"
                      "文件不是录像时退出状态为 2，\n"
                      "没有写出图片时为 1。",
     .value = "file",
     .valueZh = "文件"},
    {.names = "no-record",
     .description = "Play without writing the game's replay; the leaderboard is kept as ever.",
     .descriptionZh = "玩游戏但不写录像；排行榜照常保存。"},
    {.names = "export",
     .description =
         "Write the replay <file> (or \"last\") as a video to the WebM file named after it, "
         "without a window or a display: --export FILE.tvr OUT.webm. Each frame lasts as long "
         "as it did in the game, a pause or a box left open one second, with the game's sounds "
         "at their frames (VP9 and Opus, which browsers and chats play). A line on a terminal "
         "tells the frames done and the time left; an export that fails or is interrupted "
         "leaves no file. The exit status is 0 when the video was written, 1 when the replay "
         "goes another way than recorded or the video cannot be written, 2 for a file that is "
         "no replay or a build without video export.",
     .descriptionZh = "不打开窗口、不需要显示器，\n"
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
                      "录像走了另一条路或视频无法写出时为 1，\n"
                      "文件不是录像或此版本没有视频导出时为 2。",
     .value = "file",
     .valueZh = "文件"},
    {.names = "export-scale",
     .description =
         "Make the video <n> times the board's size, with sharp pixels: 1 to 8, 2 by default.",
     .descriptionZh = "视频为棋盘大小的 <n> 倍，像素清晰：\n"
                      "1 到 8，默认为 2。",
     .value = "n",
     .valueZh = "n"},
    {.names = "language",
     .description = "Speak <language> (%1) instead of the desktop's language.",
     .descriptionZh = "使用 <语言>（%1）\n"
                      "而不是桌面的语言。",
     .value = "language",
     .valueZh = "语言"},
    {.names = "platform",
     .description = "Qt's own option: the window system to use, \"wayland\" or \"xcb\" (X11).",
     .descriptionZh = "Qt 工具包自己的选项：\n"
                      "使用的窗口系统，\n"
                      "\"wayland\" 或 \"xcb\"（X11）。",
     .value = "name",
     .valueZh = "名称",
     .qt = true},
    {.names = "display",
     .description = "Qt's own option: the X11 display to open the window on.",
     .descriptionZh = "Qt 工具包自己的选项：\n"
                      "打开窗口所用的 X11 显示。",
     .value = "display",
     .valueZh = "显示",
     .qt = true},
});

}  // namespace torvane
