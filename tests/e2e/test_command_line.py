# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The command line: --help, --version, a mistyped option and a missing display answer at
once, with their exit status, without a window, the single-copy lock or a display."""

import os

from Xlib import X

from harness.waits import wait_moving
from harness.sources import LOCK_FILE, VERSION, constant
from harness.xserver import FRAME_STATS, Game, run

VERSION_LINE = f"Torvane {VERSION}\n"


class WindowWatch:
    """Counts the windows anybody creates on the X server from now on."""

    def __init__(self, xvfb):
        self.x = xvfb.x
        self.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()

    def created(self):
        self.x.sync()
        count = 0
        while self.x.pending_events():
            if self.x.next_event().type == X.CreateNotify:
                count += 1
        return count


def test_help_version_and_bad_options_answer_without_window_or_lock(xvfb):
    game = Game(xvfb)
    watch = WindowWatch(xvfb)
    cases = [
        (["--help"], 0, "Usage: torvane [options]", ""),
        (["-h"], 0, "--frame-stats", ""),
        (["--version"], 0, VERSION_LINE, ""),
        (["--bogus"], 2, "", "Unknown option 'bogus'"),
        (["--frame-stats", "a.tvr", "extra"], 2, "", "torvane: Unexpected argument 'extra'"),
        (["--language", "fr"], 2, "", "torvane: Unknown language 'fr'"),
    ]
    for args, status, out, err in cases:
        r = game.answer(*args)
        assert r.returncode == status, (args, r.returncode, r.stdout, r.stderr)
        assert out in r.stdout and (out or not r.stdout), (args, r.stdout)
        assert err in r.stderr and (err or not r.stderr), (args, r.stderr)
        if status == 2:
            assert r.stderr.count("\n") <= 2, ("a short error", r.stderr)
    assert watch.created() == 0, "a window was created"
    assert not os.path.exists(os.path.join(game.runtime, LOCK_FILE)), "the lock was taken"

    # Without any display at all the answers are the same, and a game that would start says
    # in one line that there is none.
    no_display = {k: v for k, v in game.env.items() if k != "DISPLAY"}
    assert game.answer("--version", env=no_display).returncode == 0
    assert game.answer("--nonsense", env=no_display).returncode == 2
    as_typed = {k: v for k, v in no_display.items() if k != "QT_QPA_PLATFORM"}
    for env in (no_display, {**as_typed, "DISPLAY": "", "WAYLAND_DISPLAY": ""}):
        r = game.answer(env=env)
        assert r.returncode == 1 and not r.stdout, (r.returncode, r.stdout, r.stderr)
        assert r.stderr.startswith("torvane: No display found") and r.stderr.count("\n") == 1, (
            r.stderr)

    # A copy that plays holds the lock and makes windows; the answers still come.
    game.start()
    try:
        assert watch.created() > 0, "the watch sees a real start"
        assert os.path.exists(os.path.join(game.runtime, LOCK_FILE))
        r = game.answer("--version")
        assert (r.returncode, r.stdout) == (0, VERSION_LINE), r
        assert game.answer("--bogus").returncode == 2
        assert game.alive() and game.windows(), "the playing copy was disturbed"
    finally:
        game.stop()


def test_frame_stats_option_prints_the_frame_intervals_at_the_end(xvfb):
    game = Game(xvfb).start(args=["--frame-stats"])
    try:
        wait_moving(game)
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        log = open(game.log, errors="replace").read()
        found = FRAME_STATS.search(log)
        assert found, f"no frame stats line in {log!r}"
        frames, median, p99, top = int(found[1]), float(found[2]), float(found[3]), float(found[4])
        print(f"  {found[0]}", flush=True)
        assert frames > 0, found[0]
        # Frames are released more than this apart; how far a busy machine stretches them
        # is for the measured runs (bench/, the soak) to tell.
        assert median > constant("kMinFrameGapMs"), found[0]
        assert median <= p99 <= top, found[0]
    finally:
        game.stop()


if __name__ == "__main__":
    run([test_help_version_and_bad_options_answer_without_window_or_lock,
         test_frame_stats_option_prints_the_frame_intervals_at_the_end])
