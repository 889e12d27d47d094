# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The harness of the real-window tests, shared by tests/e2e, bench/measure_cpu.py and
tools/soak/soak.py: the game under its own Xvfb (xserver), its pixels (pixels), its
leaderboard file (score_file), its status text (status_text), waiting for conditions
(waits), playing a game (autoplay), recorded games and their replays (recorded_play), where
things stand in its windows (layout), the boards a replay shows drawn headless
(replay_boards), and the facts the build writes from the game's own headers (sources)."""
