#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Records the regression replays in tests/replays/ again: real games played in the real
window under Xvfb, each dealt from a fixed seed, with the keys pressed by xdotool.

    TORVANE_BIN=build/torvane /usr/bin/python3 tools/record_replays.py

Run it in the same commit as a change of the rules that makes the stored games play
differently (after raising kRulesVersion): `ctest -R unit_replay` then verifies the new files.
The key presses' timing is the player's, so a game played again is another game; the
script checks that each file shows what its plan asks for, keeps the stored file and fails
when one does not.
"""

import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))

from harness.recorded_play import record, verify  # noqa: E402
from harness.sources import key_line_end, tape_letter  # noqa: E402
from harness.xserver import Xvfb  # noqa: E402

OUT = os.path.join(SOURCE, "tests", "replays")

# name: (seed, what the game does). Short games keep the files small; together they show
# a submarine sunk, the ship hit by bombs and sunk, the creature found by the ship at the
# left edge pressing E, and a new record with a name typed.
GAMES = {
    "creature_record": (20261213, dict(creature=True, scored=True, over=True, name="Ann")),
    "quick_exit": (7, dict(creature=True)),
}

# What each part of a plan leaves in a recording: (what it shows, whether the file and the
# output of --verify show it). The plans open no help box: an information box is the end
# of the round.
SHOWS = {
    "creature": ("E pressed", lambda text, out, plan: re.search(
        rf"^\d+{re.escape(key_line_end('E', True))}$", text, re.M)),
    "scored": ("scored", lambda text, out, plan: re.search(r"^\d+ h \S+ [1-9]", text, re.M)
               or re.search(r" score=[1-9]", out)),
    "over": ("game over", lambda text, out, plan: re.search(
        rf"^\d+ {tape_letter('Information')}$", text, re.M)),
    "name": ("record named", lambda text, out, plan: re.search(
        rf"^\d+ r 1 \S+ \S+ {re.escape(plan['name'])}$", text, re.M)),
}


def missing(text, out, plan):
    """What the plan asks the game to show and the recording does not."""
    return [shown for part, (shown, seen) in SHOWS.items()
            if plan.get(part) and not seen(text, out, plan)]


def main():
    if "TORVANE_BIN" not in os.environ:
        os.environ["TORVANE_BIN"] = os.path.join(SOURCE, "build", "torvane")
    os.makedirs(OUT, exist_ok=True)
    failed = False
    for name, (seed, plan) in GAMES.items():
        xvfb = Xvfb()
        try:
            game, path = record(xvfb, seed, **plan)
            status, out, err = verify(game, path)
            text = open(path, encoding="utf-8").read()
            lacking = missing(text, out, plan)
            print(f"{name}: {out.strip()} {err.strip()}", flush=True)
            if status != 0 or lacking:
                # The stored file stays as it was: the new one is not what it is kept for.
                print(f"{name}: not stored; it does not show: {', '.join(lacking) or 'a match'}"
                      f" ({path})", flush=True)
                failed = True
                continue
            shutil.copy(path, os.path.join(OUT, name + ".tvr"))
            game.stop()
            shutil.rmtree(game.dir, ignore_errors=True)
        finally:
            xvfb.stop()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
