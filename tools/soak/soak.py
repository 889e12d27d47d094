#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays the built game in a real window under Xvfb for a number of minutes with random
play, and ends with one summary line. A measured run: the exit status is non-zero when a
sanitizer report turned up, a leaderboard check failed or the game broke down.

    TORVANE_BIN=build/torvane /usr/bin/python3 tools/soak/soak.py --minutes 30

Random play: arrows held and released, the space bar, E at the left edge, pause, the
scene, the leaderboard and its close label, the help box, the menus left with Escape. The
game-over box is answered when it comes and play goes on (each further hit brings it
back); now and then, and at the end, the player leaves through Ctrl+X, enters a new record
with a typed name, and the game is started anew from the data.dat it saved. After every
exit the file is checked: its size, every record decodes, and it holds exactly the
previous table with the typed name inserted at the place offered. The RSS figures are those
of the longest-lived start of the game: a minute after it started and just before it ended.
The frame figures are the worst of the starts that ran at least 500 frames, the game's own
--frame-stats.
"""

import argparse
import os
import random
import re
import shutil
import string
import sys
import tempfile
import time

# The real-window tests' harness, a package in tests/e2e.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from harness.autoplay import dismiss_message_boxes, message_boxes  # noqa: E402
from harness.layout import LEADERBOARD_SIZE, leaderboard_close_point  # noqa: E402
from harness.pixels import Shot  # noqa: E402
from harness.score_file import TABLE_BYTES, decode_table  # noqa: E402
from harness.sources import text  # noqa: E402
from harness.waits import wait_until  # noqa: E402
from harness.xserver import CLIENT_H, FRAME_STATS, Game, Xvfb, sanitizer_reports  # noqa: E402


def title_pattern(name):
    """A pattern of the text `name` of texts.h with its one placeholder as a number group."""
    return "^" + re.escape(text(name)).replace("%1", r"(\d+)") + "$"


QUESTION = re.compile(title_pattern("kRecordTitle"))
NAME_TITLE = title_pattern("kNameTitle")
HELP_TITLE = text("kHelpTitle")
# Menu titles on the menu bar, as offsets from the window's left edge.
MENU_TITLES_X = (18, 56)
NAME_CHARS = string.ascii_letters + string.digits + " "


class Broken(Exception):
    """The game did something a player could not get past."""


class Run:
    """One start of the game, from its window to its end."""

    def __init__(self, game):
        self.game = game
        self.started = time.monotonic()
        self.rss_minute = None
        self.rss_last = None

    def age(self):
        return time.monotonic() - self.started


class Soak:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.began = time.monotonic()
        self.deadline = self.began + args.minutes * 60
        self.dir = args.dir or tempfile.mkdtemp(prefix="torvane-soak-")
        os.makedirs(self.dir, exist_ok=True)
        self.keys = 0
        self.games = 0
        self.reports = 0
        self.checks_passed = 0
        self.failures = []
        self.runs = []  # (lifetime s, rss after a minute, rss at the end)
        self.stats = []  # (intervals, median, p99, max) per run
        self.run = None
        self.xvfb = None

    # --- keys ------------------------------------------------------------------------

    def key(self, *keys):
        """Keys for the main window. Under a bare X server nothing hands the focus back to
        it when another window of the game closes: see that it has it."""
        g = self.run.game
        if g.xdotool("getwindowfocus", check=False).stdout.strip() != str(g.wid):
            g.focus()
        g.key(*keys)
        self.keys += len(keys)

    def hold(self, key, seconds, also=()):
        g = self.run.game
        g.key_down(key)
        self.keys += 1
        try:
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                for extra in also:
                    if self.rng.random() < 0.5:
                        self.key(extra)
                time.sleep(min(0.15, max(0.0, end - time.monotonic())))
        finally:
            g.key_up(key)
            self.keys += 1

    # --- what is on the screen ---------------------------------------------------------

    def titled(self, pattern):
        g = self.run.game
        for wid in g.other_windows():
            r = g.xdotool("getwindowname", str(wid), check=False)
            m = re.match(pattern, r.stdout.rstrip("\n"))
            if m:
                return wid, m
        return None

    def leaderboard_window(self):
        g = self.run.game
        for wid in g.other_windows():
            try:
                if g.geometry(wid)[2:] == LEADERBOARD_SIZE:
                    return wid
            except Exception:  # the window went away while we looked
                pass
        return None

    def expect(self, condition, what):
        """Waits for `condition` and returns its value; None when the game-over box came
        first (the keys then went to the box), which the next step answers."""
        g = self.run.game
        found = wait_until(lambda: condition() or (message_boxes(g) and "box"), 60, what=what)
        return None if found == "box" else found

    def answer(self, wid, key="Return", refocus=True):
        """Answers the box `wid` with `key`; then, with `refocus`, gives the game its keys
        back. A box answered on the way out leaves nothing to give them to."""
        g = self.run.game
        g.focus(wid)
        g.key(key)
        self.keys += 1
        wait_until(lambda: wid not in g.other_windows() or not g.alive(), 30,
                   what="the box to close")
        if refocus:
            g.focus()

    def answer_boxes(self):
        """Answers game-over boxes until no more come: bombs that strike in the same frame
        bring one each, the next as soon as the last is closed."""
        self.keys += dismiss_message_boxes(self.run.game)

    def close_leaderboard(self, wid):
        g = self.run.game
        for _ in range(5):
            g.click(*leaderboard_close_point(g.geometry(wid)))
            # A game-over box that came meanwhile holds the click until it is answered.
            closed = wait_until(lambda: wid not in g.other_windows() or not g.alive()
                                or (message_boxes(g) and "box"), 30,
                                what="the leaderboard to close")
            if closed != "box":
                return
            self.answer_boxes()
        raise AssertionError("the leaderboard stays open behind game-over boxes")

    # --- one start of the game -----------------------------------------------------------

    def start(self):
        # Each start is a game of its own, dealt from the soak's own seed.
        game = Game(self.xvfb, workdir=self.dir, seed=self.rng.getrandbits(32)).start(
            args=["--frame-stats"])
        self.run = Run(game)
        self.games += 1
        game.focus()

    def sample_rss(self):
        rss = self.run.game.rss_kb()
        if rss is None:
            return
        self.run.rss_last = rss
        if self.run.rss_minute is None and self.run.age() >= 60:
            self.run.rss_minute = rss

    def table(self):
        path = os.path.join(self.dir, "data.dat")
        data = open(path, "rb").read() if os.path.exists(path) else b""
        return data, decode_table(data)

    def leave(self):
        """Ctrl+X with the new-record dialogue answered; checks the saved table."""
        g = self.run.game
        _, before = self.table()
        g.focus()
        self.key("ctrl+x")
        asked = self.expect(lambda: self.titled(QUESTION.pattern) or not g.alive(),
                            "the record question or the end")
        if asked is None:  # the game ended just before: answer its box and leave again
            return
        expected, typed = before, None
        if isinstance(asked, tuple):
            wid, m = asked
            place = int(m.group(1))
            self.trace(f"new record, place {place}")
            if self.rng.random() < 0.1:
                self.answer(wid, "Escape", refocus=False)  # declined: the table stays as it was
            else:
                self.answer(wid, "Return", refocus=False)
                name_box = wait_until(
                    lambda: self.titled(NAME_TITLE.replace(r"(\d+)", str(place))), 30,
                    what="the name box")[0]
                typed = "".join(self.rng.choice(NAME_CHARS)
                                for _ in range(self.rng.randint(1, 16)))
                g.focus(name_box)
                g.xdotool("type", "--delay", "40", typed)
                g.key("Return")
                self.keys += len(typed) + 1
                board = wait_until(self.leaderboard_window, 30, what="the leaderboard window")
                self.close_leaderboard(board)
                expected = before[:place - 1] + [(typed, None, None)] + before[place - 1:9]
        status = g.wait_exit(60)
        self.finish_run(status)
        self.check_table(expected, typed)

    def finish_run(self, status):
        g, run = self.run.game, self.run
        log = open(g.log, errors="replace").read()
        found = sanitizer_reports(log)
        if found:
            self.reports += len(found)
            kept = os.path.join(self.args.keep or self.dir, f"sanitizer-{self.games}.log")
            shutil.copy(g.log, kept)
            self.failures.append(f"sanitizer report in run {self.games} (log kept in {kept})")
        m = FRAME_STATS.search(log)
        if m:
            frames, median, p99, top = int(m[1]), float(m[2]), float(m[3]), float(m[4])
            self.stats.append((frames, median, p99, top))
        if status != 0:
            self.failures.append(f"run {self.games} ended with status {status}")
        self.runs.append((run.age(), run.rss_minute, run.rss_last))
        self.run = None

    def check_table(self, expected, typed):
        data, table = None, None
        try:
            data, table = self.table()
        except ValueError as e:
            self.fail_check(f"data.dat does not decode: {e}")
            return
        if len(data) != TABLE_BYTES:
            self.fail_check(f"data.dat holds {len(data)} bytes")
            return
        for i, ((name, points, date), (want_name, want_points, want_date)) in enumerate(
                zip(table, expected)):
            if want_points is None:  # the new entry: its score sits between its neighbours
                above = expected[i - 1][1] if i else None
                below = expected[i + 1][1] if i + 1 < 10 else None
                if (name != typed or not date or (above is not None and points > above)
                        or (below is not None and points <= below) or points <= 0):
                    self.fail_check(f"entry {i + 1} is {(name, points, date)!r}, "
                                    f"expected {typed!r} between {above} and {below}")
                    return
            elif (name, points, date) != (want_name, want_points, want_date):
                self.fail_check(f"entry {i + 1} is {(name, points, date)!r}, "
                                f"expected {(want_name, want_points, want_date)!r}")
                return
        self.checks_passed += 1

    def trace(self, what):
        if self.args.verbose:
            rss = self.run.game.rss_kb() if self.run else None
            print(f"{time.monotonic() - self.began:7.1f} s  run {self.games} ({rss} kB): {what}",
                  file=sys.stderr, flush=True)

    def fail_check(self, what):
        self.failures.append(f"leaderboard check after run {self.games}: {what}")

    # --- random play -----------------------------------------------------------------------

    def steer(self):
        self.hold(self.rng.choice(["Left", "Right"]), self.rng.uniform(0.2, 2.5),
                  also=["space"] if self.rng.random() < 0.5 else [])

    def fire(self):
        for _ in range(self.rng.randint(1, 3)):
            self.key("space")
            time.sleep(self.rng.uniform(0.05, 0.4))

    def creature(self):
        self.hold("Left", 5.0)  # far enough from anywhere to reach the left edge
        self.key("e")
        time.sleep(self.rng.uniform(0.5, 2.0))

    def pause(self):
        self.key("F3")
        time.sleep(self.rng.uniform(0.3, 2.0))
        self.key("F3")

    def scene(self):
        self.key("F5")

    def leaderboard(self):
        self.key("F9")
        board = self.expect(self.leaderboard_window, "the leaderboard window")
        if board is None:
            return
        time.sleep(self.rng.uniform(0.2, 1.5))
        self.close_leaderboard(board)
        self.run.game.focus()

    def help(self):
        self.key("F1")
        box = self.expect(lambda: self.titled(rf"^{HELP_TITLE}$"), "the help box")
        if box is None:
            return
        time.sleep(self.rng.uniform(0.2, 1.0))
        self.answer(box[0])

    def menu(self):
        g = self.run.game
        x, y, _, h = g.geometry()
        menu_h = h - CLIENT_H
        g.click(x + self.rng.choice(MENU_TITLES_X), y + menu_h // 2)
        if self.expect(lambda: g.other_windows(), "the menu to open") is None:
            return
        time.sleep(self.rng.uniform(0.2, 1.0))
        self.key("Escape")
        # Play goes on while the menu is open: the game may end meanwhile.
        self.expect(lambda: not g.other_windows(), "the menu to close")

    ACTIONS = [("steer", 40), ("fire", 15), ("creature", 4), ("pause", 4), ("scene", 3),
               ("leaderboard", 3), ("help", 3), ("menu", 3), ("leave", 0.2)]

    def step(self):
        if message_boxes(self.run.game):
            self.trace("game over")
            self.answer_boxes()
            # The player plays on at strength 0 until leaving; each hit brings the box again.
            time.sleep(self.rng.uniform(0.3, 1.5))
            self.key("F3")
            return
        names, weights = zip(*self.ACTIONS)
        action = self.rng.choices(names, weights)[0]
        if action == "leave" and self.run.age() < 240:
            action = "steer"
        began = time.monotonic()
        try:
            getattr(self, action)()
        except AssertionError as e:
            raise AssertionError(f"{action}: {e}") from e
        self.trace(f"{action} ({time.monotonic() - began:.1f} s)")

    def soak(self):
        self.xvfb = Xvfb()
        try:
            while time.monotonic() < self.deadline:
                if self.run is None:
                    self.start()
                g = self.run.game
                if not g.alive():
                    self.finish_run(g.proc.returncode)
                    self.failures.append(f"run {self.games} ended by itself")
                    continue
                try:
                    self.step()
                except AssertionError as e:  # a wait ran out: an input lost or a game stuck
                    if self.run is None or not self.run.game.alive():
                        continue
                    shot = os.path.join(self.args.keep or self.dir, f"stuck-{self.games}.png")
                    Shot(self.xvfb, shot)
                    self.failures.append(f"run {self.games}: {e} (screen in {shot})")
                    self.run.game.stop()
                    self.finish_run(0)
                    continue
                if self.run is not None:
                    self.sample_rss()
            for _ in range(10):  # the last way out, past any game-over box on the way
                if self.run is None:
                    break
                if message_boxes(self.run.game):
                    self.answer_boxes()
                self.leave()
            if self.checks_passed == 0:
                self.failures.append("no exit was checked")
        finally:
            if self.run is not None:
                self.run.game.stop()
            self.xvfb.stop()

    def summary(self):
        minutes = (time.monotonic() - self.began) / 60
        measured = [r for r in self.runs if r[1] is not None]
        longest = max(measured, key=lambda r: r[0]) if measured else (0, None, None)
        # Figures of the worst run long enough for a 99th percentile to mean something.
        long_runs = [s for s in self.stats if s[0] >= 500] or self.stats
        median = max((s[1] for s in long_runs), default=0.0)
        p99 = max((s[2] for s in long_runs), default=0.0)
        top = max((s[3] for s in self.stats), default=0.0)
        return (f"soak: {minutes:.1f} min, {self.keys} key events, {self.games} games, "
                f"{self.reports} sanitizer reports, RSS {longest[1]} kB after 1 min and "
                f"{longest[2]} kB at the end of a {longest[0] / 60:.1f}-min run, "
                f"frame interval median {median:.1f} ms p99 {p99:.1f} ms max {top:.1f} ms, "
                f"leaderboard checks {self.checks_passed} passed "
                f"{sum(1 for f in self.failures if f.startswith('leaderboard'))} failed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=30.0)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--dir", help="the game's folder (default: a new one); its data.dat "
                        "carries over from run to run")
    parser.add_argument("--verbose", action="store_true", help="tell each step")
    parser.add_argument("--keep", help="where to keep the logs of runs with a sanitizer report")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = random.randrange(1 << 30)
    soak = Soak(args)
    soak.soak()
    for failure in soak.failures:
        print(failure, file=sys.stderr)
    if args.dir or soak.failures:
        print(f"seed {args.seed}, folder {soak.dir}", file=sys.stderr)
    else:
        print(f"seed {args.seed}", file=sys.stderr)
        shutil.rmtree(soak.dir, ignore_errors=True)
    print(soak.summary(), flush=True)
    sys.exit(1 if soak.failures else 0)


if __name__ == "__main__":
    main()
