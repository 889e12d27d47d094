#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the game needs, builds it into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# Without a display the window cannot open: said before the minutes of installing and
# building, which go ahead for a later start; the game says it again at the end. (Options
# such as --display or --verify decide for themselves.)
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: No display found: neither DISPLAY nor WAYLAND_DISPLAY is set; building the game all the same." >&2
fi
scripts/deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_TESTS=OFF >/dev/null
cmake --build build --target torvane
exec build/torvane "$@"
