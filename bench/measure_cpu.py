#!/usr/bin/env python3
"""Measures the game's CPU use over ten seconds of play and ten of pause under Xvfb, then
ten seconds of play full screen (1024 x 768) and ten in a window at a display scale of 150 %.
A measured run, not a test: it prints the figures and asserts nothing.

    TORVANE_BIN=build/torvane /usr/bin/python3 bench/measure_cpu.py
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xserver import Game, Xvfb  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def measure(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def main():
    xvfb = Xvfb()
    game = Game(xvfb).start()
    try:
        time.sleep(2.0)
        playing = measure(game.proc.pid, 10)
        game.key("F3")
        time.sleep(0.5)
        paused = measure(game.proc.pid, 10)
        game.key("F3")
        game.key("F11")
        time.sleep(1.0)
        full = measure(game.proc.pid, 10)
        print(f"playing: {playing:.1f} % of one core")
        print(f"paused:  {paused:.1f} % of one core")
        print(f"full screen: {full:.1f} % of one core")
    finally:
        game.stop()
    game = Game(xvfb, env={"QT_SCALE_FACTOR": "1.5"}).start()
    try:
        time.sleep(2.0)
        print(f"playing at 150 %: {measure(game.proc.pid, 10):.1f} % of one core")
    finally:
        game.stop()
        xvfb.stop()


if __name__ == "__main__":
    main()
