// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace torvane {

// One option of torvane-server, described once: the parser takes its names from here,
// --help prints its description and the build writes the manual page's OPTIONS from it.
// The marks are the game's own (app/program_options.h): <value>, --option, "literal".
struct ServerOption {
  std::string_view names = {};
  std::string_view description = {};
  std::string_view value = {};
};

// The port the server listens on unless told otherwise.
inline constexpr unsigned short kDefaultServerPort = 8466;

inline constexpr auto kServerOptions = std::to_array<ServerOption>({
    {.names = "h,help", .description = "Show this help and exit."},
    {.names = "v,version", .description = "Show the version and exit."},
    {.names = "listen",
     .description = "Listen on <address>:<port> (default 127.0.0.1:8466, the loopback only). An "
                    "IPv6 address goes in brackets: [::1]:8466. Port 0 takes a free port, "
                    "printed on standard error.",
     .value = "address:port"},
    {.names = "data",
     .description = "Keep the leaderboard in the folder <dir>: an SQLite database "
                    "(leaderboard.sqlite, in write-ahead-log mode) holding the players, their "
                    "tickets, their games' tapes, thumbnails and videos. Default: "
                    "$XDG_DATA_HOME/torvane-server (~/.local/share/torvane-server).",
     .value = "dir"},
    {.names = "database",
     .description = "Keep the leaderboard in the PostgreSQL database at <url> "
                    "(postgresql://user:password@host:port/name) instead of --data's folder: "
                    "several servers may then share it.",
     .value = "url"},
    {.names = "trusted-proxy",
     .description = "Believe the X-Forwarded-For header of requests coming from <address> (a "
                    "reverse proxy in front of the server), for the limits per address. May be "
                    "given several times; without it, the connection's own address counts.",
     .value = "address"},
    {.names = "workers",
     .description = "Play tapes on <n> threads (default: one per processor core).",
     .value = "n"},
    {.names = "http-threads",
     .description = "Answer requests on <n> threads (default 2). Board reads are answered "
                    "there, never behind a tape being played.",
     .value = "n"},
    {.names = "request-timeout",
     .description = "Cut off a client that takes more than <seconds> to send one request, or "
                    "sits idle that long between two (default 30).",
     .value = "seconds"},
    {.names = "max-connections",
     .description = "Hold at most <n> connections at once (default 512); more are closed at "
                    "once.",
     .value = "n"},
    {.names = "players-per-hour",
     .description = "Let one address create at most <n> players an hour (default 20).",
     .value = "n"},
    {.names = "tickets-per-hour",
     .description = "Let one player take at most <n> tickets an hour, and one address five "
                    "times as many (default 120).",
     .value = "n"},
    {.names = "games-per-hour",
     .description = "Let one player send at most <n> games an hour, and one address five times "
                    "as many games and checks (default 120).",
     .value = "n"},
    {.names = "backup",
     .description = "Copy the database of --data to <file> and exit, while a server "
                    "may be serving from it (SQLite's online backup): a consistent copy of one "
                    "moment.",
     .value = "file"},
    {.names = "restore",
     .description = "Replace the database of --data with the backup <file> and exit. Stop the "
                    "server first.",
     .value = "file"},
});

}  // namespace torvane
