// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace torvane {

// What a run of the program does; each option belongs to some of them.
enum class RunMode : uint8_t {
  kPlay,
  kReplay,
  kVerify,
  kThumbnail,
  kExport,
  kJoinOnline,
  kSubmit,
  kLeaveOnline,
};

// A set of run modes.
using RunModes = uint8_t;
constexpr RunModes Modes(RunMode mode) {
  return static_cast<RunModes>(1U << static_cast<unsigned>(mode));
}
constexpr RunModes operator|(RunMode a, RunMode b) {
  return Modes(a) | Modes(b);
}
// kLeaveOnline is the last mode.
inline constexpr RunModes kEveryMode =
    static_cast<RunModes>((Modes(RunMode::kLeaveOnline) << 1) - 1);

// Each option, for the parser to name it without spelling it again.
enum class OptionId : uint8_t {
  kHelp,
  kVersion,
  kFrameStats,
  kSeed,
  kReplay,
  kReplaySpeed,
  kVerify,
  kThumbnail,
  kNoRecord,
  kExport,
  kExportScale,
  kJoinOnline,
  kSubmit,
  kLeaveOnline,
  kLanguage,
  kPlatform,
  kDisplay,
};

// One option of the command line, described once: the parser takes its names from here,
// `--help` prints its description, and the build writes the OPTIONS sections of the
// manual pages from it (tools/manpage), the Chinese page with the words of
// tools/manpage/chinese_options.h, which must name every option.
//
// A description is plain text with three marks that the manual pages set in type and
// `--help` prints as they are: `<value>` (the option's value, in italics), `--option`
// (in bold) and a literal word in double quotes ("last", in bold, without the quotes).
// "%1" stands for the languages the game speaks.
//
// An option picks a run mode (--replay, --export), or goes with those it lists; two that
// pick, or one given in a mode it does not go with, are refused.
struct ProgramOption {
  OptionId id = {};
  // Its names, comma-separated: "h,help".
  std::string_view names = {};
  std::string_view description = {};
  // Its value's name; empty for a switch.
  std::string_view value = {};
  // One of Qt's own options (single dash), which the window system reads itself: let
  // through, and described in the manual pages only.
  bool qt = false;
  // The run mode the option picks, or none for one that goes with the mode picked.
  std::optional<RunMode> picks = {};
  // The run modes an option that picks none goes with.
  RunModes modes = kEveryMode;
  // The arguments after its value (--thumbnail IN.tvr OUT.png SIZE: two).
  int arguments = 0;
  // What is said of an empty value or too few arguments (for a mode it picks), or of the
  // option given in a run mode it does not go with.
  std::string_view needs = {};
  std::string_view elsewhere = {};
};

inline constexpr auto kProgramOptions = std::to_array<ProgramOption>({
    {.id = OptionId::kHelp, .names = "h,help", .description = "Show this help and exit."},
    {.id = OptionId::kVersion, .names = "v,version", .description = "Show the version and exit."},
    {.id = OptionId::kFrameStats,
     .names = "frame-stats",
     .description =
         "Print statistics of the frame timing when the game ends: the number of frames and the "
         "median, 99th percentile and longest interval between frames (time spent paused or in a "
         "box is left out). With --replay, print at the replay's end its frames, the time they "
         "took, the frames per second and the processor time per frame instead: with "
         "--replay-speed max, the game's timedemo.",
     .modes = RunMode::kPlay | RunMode::kReplay,
     .elsewhere = "The option --frame-stats is for a game or a replay in the window."},
    {.id = OptionId::kSeed,
     .names = "seed",
     .description =
         "Deal the game from seed <number> (0 to 4294967295) instead of the clock: the same "
         "number deals the same submarines, aircraft and bombs every time, so that a game can be "
         "played again with the same keys. A replay plays the seeds it recorded: this option "
         "does not go with --replay.",
     .value = "number",
     .modes = Modes(RunMode::kPlay),
     .elsewhere = "A replay plays its recorded seeds; --seed is for a new game."},
    {.id = OptionId::kReplay,
     .names = "replay",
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
     .value = "file",
     .picks = RunMode::kReplay,
     .needs = "The option --replay needs the replay file to play, or \"last\"."},
    {.id = OptionId::kReplaySpeed,
     .names = "replay-speed",
     .description =
         "Play the replay at <speed> times its recorded pace: 0.5, 1, 2 or 4, or \"max\" as fast "
         "as it goes (with --replay only). The same frames are shown at every speed.",
     .value = "speed",
     .modes = Modes(RunMode::kReplay),
     .elsewhere = "The option --replay-speed is for a replay: give --replay too."},
    {.id = OptionId::kVerify,
     .names = "verify",
     .description =
         "Play the replay <file> again without a window or a sound, as fast as it goes, and "
         "print \"frames=N score=N strength=N hash=HEX\". The exit status is 0 when the game "
         "plays as recorded, 1 when it goes another way (a line on standard error names the "
         "first frame where its state differs, and what differs), and 2 for a file that is no "
         "replay (a folder, a pipe or a device is refused at once, unopened), is damaged (it "
         "goes on after the game ended, say), or was recorded under another version of the "
         "game's rules (a line on standard error says why).",
     .value = "file",
     .picks = RunMode::kVerify,
     .needs = "The option --verify needs the replay file to check."},
    {.id = OptionId::kThumbnail,
     .names = "thumbnail",
     .description =
         "Write the last board of the replay <file> as a PNG picture to the file named after "
         "it, at most as wide and high as the number of pixels given last (at the board's own "
         "size or more, the board itself, pixel for pixel), without a display, and exit: "
         "--thumbnail IN.tvr OUT.png SIZE. What file managers show for a replay. The exit "
         "status is 2 for a file that is no replay or is damaged, and for a picture's name held "
         "by what is no file (a folder, a pipe or a device, which stays as it is); 1 when no "
         "picture was written (the replay itself is never written over).",
     .value = "file",
     .picks = RunMode::kThumbnail,
     .arguments = 2,
     .needs = "The option --thumbnail needs the replay, the picture to write and its size: "
              "--thumbnail IN.tvr OUT.png SIZE."},
    {.id = OptionId::kNoRecord,
     .names = "no-record",
     .description = "Play without writing the game's replay; the leaderboard is kept as ever.",
     .modes = Modes(RunMode::kPlay),
     .elsewhere = "A replay records nothing; --no-record is for a new game."},
    {.id = OptionId::kExport,
     .names = "export",
     .description =
         "Write the replay <file> (or \"last\") as a video to the WebM file named after it, "
         "without a window or a display: --export FILE.tvr OUT.webm. Each frame lasts as long "
         "as it did in the game, a pause or a box left open one second, with the game's sounds "
         "at their frames (VP9 and Opus, which browsers and chats play). A line on a terminal "
         "tells the frames done and the time left; an export that fails or is interrupted "
         "leaves no file. The exit status is 0 when the video was written, 1 when the replay "
         "goes another way than recorded or the video cannot be written (the replay itself is "
         "never written over), 2 for a file that is no replay or is damaged, a video's name held "
         "by what is no file (a folder, a pipe or a device, which stays as it is), or a build "
         "without video export.",
     .value = "file",
     .picks = RunMode::kExport,
     .arguments = 1,
     .needs = "The option --export needs the replay file and the video file to write: --export "
              "FILE.tvr OUT.webm."},
    {.id = OptionId::kExportScale,
     .names = "export-scale",
     .description =
         "Make the video <n> times the board's size, with sharp pixels: 1 to 8, 2 by default.",
     .value = "n",
     .modes = Modes(RunMode::kExport),
     .elsewhere = "The option --export-scale is for a video: give --export too."},
    {.id = OptionId::kJoinOnline,
     .names = "join-online",
     .description =
         "Join the online leaderboard at <url> under the name given after it, and exit: "
         "--join-online URL NAME. The server makes a player of it and gives it a token, kept "
         "with the next game's ticket in torvane/online.json in the configuration folder "
         "($XDG_CONFIG_HOME, else ~/.config), readable by the player alone and never printed. "
         "From then on each game is dealt from a ticket of the server's and, once it ends, "
         "sent there to be played again and ranked (see --submit); a game played with --seed "
         "or --no-record is not ranked. What is sent: each game's replay (the keys and their "
         "times) with the names and dates of the others on the leaderboard blanked, and the "
         "name. The leaderboard window's menu joins too, after a box that says so. The exit "
         "status is 0 once joined, 1 when the server refused or could not be reached.",
     .value = "url",
     .picks = RunMode::kJoinOnline,
     .arguments = 1,
     .needs = "The option --join-online needs the server's address and the name to show: "
              "--join-online URL NAME."},
    {.id = OptionId::kSubmit,
     .names = "submit",
     .description =
         "Send the replay <file> (or \"last\") to the online leaderboard joined with "
         "--join-online, to be ranked, and print the answer: the game's places this week and "
         "of all time, or why the server did not rank it. The game sends each of its ranked "
         "games so, in a process of its own after it ends: a copy waits in outbox/ beside "
         "replays/ until the server answers, tried again after longer and longer pauses for "
         "up to 15 minutes; what is left then goes at the game's next start. The answer also "
         "comes as a notification of the desktop. The exit status is 0 when ranked, 1 when "
         "refused or not sent yet, 2 for a file that is no replay or for a player who never "
         "joined.",
     .value = "file",
     .picks = RunMode::kSubmit,
     .needs = "The option --submit needs the replay file to send, or \"last\"."},
    {.id = OptionId::kLeaveOnline,
     .names = "leave-online",
     .description =
         "Leave the online leaderboard and exit: the server deletes the player and every game "
         "of it, and the settings kept for it go, with the games waiting in outbox/. The exit "
         "status is 0 once left, 1 when the server could not be reached (nothing is deleted "
         "then).",
     .picks = RunMode::kLeaveOnline},
    {.id = OptionId::kLanguage,
     .names = "language",
     .description = "Speak <language> (%1) instead of the desktop's language.",
     .value = "language",
     .modes = kEveryMode},
    {.id = OptionId::kPlatform,
     .names = "platform",
     .description = "Qt's own option: the window system to use, \"wayland\" or \"xcb\" (X11).",
     .value = "name",
     .qt = true,
     .modes = kEveryMode},
    {.id = OptionId::kDisplay,
     .names = "display",
     .description = "Qt's own option: the X11 display to open the window on.",
     .value = "display",
     .qt = true,
     .modes = kEveryMode},
});

constexpr bool ListedInIdOrder() {
  for (size_t i = 0; i < kProgramOptions.size(); ++i)
    if (kProgramOptions[i].id != static_cast<OptionId>(i)) return false;
  return true;
}
static_assert(ListedInIdOrder(), "kProgramOptions lists the options in the order of OptionId");

constexpr const ProgramOption& OptionOf(OptionId id) {
  return kProgramOptions[static_cast<size_t>(id)];
}

}  // namespace torvane
