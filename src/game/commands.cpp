// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/commands.h"

#include <array>

namespace torvane {
namespace {

// In the order of Command.
constexpr auto kNames = std::to_array<std::string_view>(
    {"pause", "scene", "leaderboard", "leaderboard-close", "help", "hold", "let-go", "exit"});
static_assert(kNames.size() == kCommandCount, "a name for every command");

}  // namespace

std::string_view CommandName(Command command) {
  return kNames[static_cast<size_t>(command)];
}

std::optional<Command> CommandFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Command>(i);
  return std::nullopt;
}

}  // namespace torvane
