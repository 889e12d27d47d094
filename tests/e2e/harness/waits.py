# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Waiting for a condition with a generous time-out, never for a fixed time: on a loaded
machine a frame, a key press or a window can take seconds to come through."""

import time

from .pixels import grab_board, ship_x


def wait_until(condition, timeout=30.0, interval=0.1, what="condition"):
    """Polls `condition` until it returns a true value; fails the test after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def still_board(game, seconds=1.5):
    """The board, when it shows the same pixels `seconds` apart; else None."""
    before = grab_board(game)
    time.sleep(seconds)
    return before if grab_board(game).rgb == before.rgb else None


def wait_still(game, seconds=1.5, timeout=30, what="the board to stand still"):
    """The board once it has shown the same pixels for `seconds`: a paused game or a game
    held by a modal box. A running game always has something under way."""
    return wait_until(lambda: still_board(game, seconds), timeout, interval=0.05, what=what)


def wait_moving(game, timeout=40, what="the board to move"):
    """Waits until the board changes."""
    first = grab_board(game).rgb
    wait_until(lambda: grab_board(game).rgb != first, timeout, interval=0.1, what=what)


def wait_frames(game, count=3, timeout=30, what=None):
    """Waits until a playing game has drawn `count` frames after this call: the board
    changed `count` times, each change seen after the one before. The sign that a moment
    has passed for the game too, before a check that nothing happened in it: from the
    second change on, each frame's poll began after what was sent before the call."""
    last = grab_board(game).rgb
    seen = 0

    def drawn():
        nonlocal last, seen
        now = grab_board(game).rgb
        if now != last:
            last, seen = now, seen + 1
        return seen >= count
    wait_until(drawn, timeout, interval=0.01, what=what or f"{count} frames drawn")


def wait_ship_x(game, condition, timeout, what):
    """The ship's x once `condition` holds for it."""
    def met():
        x = ship_x(game)
        return (x,) if x is not None and condition(x) else None
    return wait_until(met, timeout, interval=0.03, what=what)[0]


def settled_x(game, quiet=1.0, timeout=20):
    """The ship's x once it has stood still for `quiet` seconds."""
    last, since = None, time.monotonic()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        x = ship_x(game)
        if x is not None:
            if x != last:
                last, since = x, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return x
        time.sleep(0.05)
    raise AssertionError(f"the ship did not come to rest within {timeout} s (last at {last})")
