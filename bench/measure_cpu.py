#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the game's CPU use under Xvfb side by side with a plain reference window (a
window of the board's size repainting one cached picture as often as the game draws a
frame, bench/reference_window.cpp)
in the same run: the reference at display scales of 100 % and 150 %, the game playing at
100 % and 150 % and full screen on a 1920 x 1080 screen, and a game paused at 100 %. Playing,
the game plays a recorded game (tests/replays/creature_record.tvr) at its recorded pace, so
every sample shows the same frames; paused, it is a game of its own, started from the tests'
seed and paused with F3, its frame loop waiting for events and its input threads running. Each figure is the median of a few samples of a few seconds
taken in turns, each on a window of its own. It prints the figures as % of one core and as
ratios, and asserts nothing: other work on the machine moves them, so it prints the load
too; measure when the machine is quiet, and more than once.

    cmake -S . -B build -DTORVANE_BENCH=ON && cmake --build build
    TORVANE_BIN=build/torvane /usr/bin/python3 bench/measure_cpu.py [--rounds N] [--seconds S]

The reference window is taken from build/bench/reference_window beside the game, or from
TORVANE_REFERENCE_BIN.
"""

import argparse
import os
import shutil
import statistics
import sys
import time

# The real-window tests' harness, a package in tests/e2e.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness.recorded_play import REPLAY_TITLE_ZH  # noqa: E402
from harness.waits import wait_moving, wait_still, wait_until  # noqa: E402
from harness.xserver import Game, Xvfb  # noqa: E402

SCREEN = (1920, 1080)
REFERENCE_TITLE = "Torvane reference window"
RECORDED_GAME = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "tests",
                                             "replays", "creature_record.tvr"))


def cpu_seconds(pid):
    """CPU time of the process's threads, to the nanosecond: at 1 or 2 % of a core a
    sample is only 10 to 20 of the 10 ms clock ticks that /proc/PID/stat counts."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            total += int(open(f"/proc/{pid}/task/{task}/schedstat").read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def measure(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def load():
    return open("/proc/loadavg").read().split()[0]


def reference_binary():
    given = os.environ.get("TORVANE_REFERENCE_BIN") or os.path.join(
        os.path.dirname(os.environ["TORVANE_BIN"]), "bench", "reference_window")
    return os.path.abspath(given)


def sample_reference(xvfb, scale, seconds):
    window = Game(xvfb, env={"QT_SCALE_FACTOR": str(scale)}, program=reference_binary(), seed=None)
    window.start(wait_window=False, args=[REFERENCE_TITLE])
    try:
        wait_until(lambda: window.windows(title=REFERENCE_TITLE), 60, what="the reference window")
        time.sleep(1.0)
        return measure(window.proc.pid, seconds)
    finally:
        window.stop()
        shutil.rmtree(window.dir, ignore_errors=True)


def sample_game(xvfb, seconds, scale=1, full_screen=False):
    """The recorded game played again in the game's window, for a second before the
    sample: the same frames in every sample."""
    game = Game(xvfb, env={"QT_SCALE_FACTOR": str(scale)}, seed=None)
    game.start(wait_window=False, args=["--replay", RECORDED_GAME])
    try:
        game.wid = wait_until(lambda: game.windows(title=REPLAY_TITLE_ZH), 60,
                              what="the replay's window")[0]
        game.focus()
        time.sleep(1.0)
        if full_screen:
            game.key("F11")
            wait_until(lambda: game.geometry() == (0, 0, *SCREEN), 20, what="full screen")
        time.sleep(0.5)
        return measure(game.proc.pid, seconds)
    finally:
        game.stop()
        shutil.rmtree(game.dir, ignore_errors=True)


def sample_paused_game(xvfb, seconds):
    """A game being played, paused with F3 once its board moves, measured once the board
    stands."""
    game = Game(xvfb)
    game.start()
    try:
        wait_moving(game, what="the game to play")
        game.key("F3")
        wait_still(game, what="F3 to pause the game")
        return measure(game.proc.pid, seconds)
    finally:
        game.stop()
        shutil.rmtree(game.dir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--rounds", type=int, default=3, help="samples of each figure")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of a sample")
    args = parser.parse_args()
    if not os.path.exists(reference_binary()):
        sys.exit(f"no reference window at {reference_binary()}: configure with "
                 "-DTORVANE_BENCH=ON and build, or set TORVANE_REFERENCE_BIN")

    figures = {
        "reference at 100 %": lambda x, s: sample_reference(x, 1, s),
        "reference at 150 %": lambda x, s: sample_reference(x, 1.5, s),
        "playing at 100 %": lambda x, s: sample_game(x, s),
        "paused at 100 %": sample_paused_game,
        "playing at 150 %": lambda x, s: sample_game(x, s, scale=1.5),
        "full screen 1920 x 1080": lambda x, s: sample_game(x, s, full_screen=True),
    }
    samples = {name: [] for name in figures}
    loads = [load()]
    xvfb = Xvfb(*SCREEN)
    try:
        for _ in range(args.rounds):
            for name, sample in figures.items():
                samples[name].append(sample(xvfb, args.seconds))
            loads.append(load())
    finally:
        xvfb.stop()

    cpu = {name: statistics.median(values) for name, values in samples.items()}
    print(f"load average (1 min) at the start and after each round: {', '.join(loads)}")
    print(f"{args.rounds} samples of {args.seconds:g} s each; median, then every sample")
    for name, value in cpu.items():
        each = " ".join(f"{v:.2f}" for v in samples[name])
        print(f"  {name:26s} {value:5.2f} % of one core   ({each})")
    ref, play = cpu["reference at 100 %"], cpu["playing at 100 %"]
    print("ratios")
    for name, over, base in (
            ("playing at 100 % / reference at 100 %", play, ref),
            ("paused at 100 % / reference at 100 %", cpu["paused at 100 %"], ref),
            ("playing at 150 % / reference at 150 %", cpu["playing at 150 %"],
             cpu["reference at 150 %"]),
            ("playing at 150 % / playing at 100 %", cpu["playing at 150 %"], play),
            ("full screen 1920 x 1080 / playing at 100 %", cpu["full screen 1920 x 1080"], play),
            ("full screen 1920 x 1080 / reference at 100 %", cpu["full screen 1920 x 1080"], ref)):
        print(f"  {name:46s} {over / base:5.2f}" if base > 0 else f"  {name}: no reference")


if __name__ == "__main__":
    main()
