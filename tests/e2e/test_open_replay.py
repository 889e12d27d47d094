# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Replays opened the desktop's way, in the real window: a file named on the command line
plays to its last board, the board its thumbnail shows; a replay dropped on the game's
window or on a replay's window plays in a window of its own, and anything else dropped is
refused; a file that is no replay gets one line and status 2."""

import os
import shutil
import signal
import subprocess

from harness.pixels import BOARD_W, Picture, grab_board
from harness.recorded_play import REPLAY_TITLE_ZH
from harness.waits import wait_until
from harness.xdnd import DragSource
from harness.xserver import Game, artifacts_dir, client_point, run

ART = artifacts_dir("open_replay")
STORED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays")
RECORD = os.path.abspath(os.path.join(STORED, "creature_record.tvr"))
QUICK = os.path.abspath(os.path.join(STORED, "quick_exit.tvr"))  # some two seconds


def run_program(game, *args, timeout=120):
    return subprocess.run([game.exe, *args], capture_output=True, text=True, env=game.env,
                          cwd=game.dir, timeout=timeout)


def last_board(game, replay):
    """The replay's last board as `--thumbnail` draws it at the board's own size."""
    picture = os.path.join(game.dir, f"last-{os.path.basename(replay)}.png")
    r = run_program(game, "--thumbnail", replay, picture, str(BOARD_W))
    assert r.returncode == 0, r
    return Picture.load(picture)


def replay_processes(game):
    """{pid: replay file} of the replays the game's copy of the program shows. Another
    process's arguments are bytes in any encoding: they are compared as bytes."""
    found = {}
    exe = os.fsencode(game.exe)
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            args = open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")
        except OSError:
            continue
        if args[0] == exe and b"--replay" in args:
            found[int(pid)] = os.fsdecode(args[args.index(b"--replay") + 1])
    return found


def replay_window(xvfb, game, pid):
    """A Game whose grabs go to the replay window of process `pid`."""
    replay = Game(xvfb, workdir=game.dir, env=game.env, copy_waves=False, seed=None)
    replay.wid = wait_until(lambda: (game.windows(pid=pid, title=REPLAY_TITLE_ZH) or [None])[0],
                            60, what=f"the replay window of process {pid}")
    wait_until(replay.window_mapped, 30, what="the replay's window to map")
    return replay


def end(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


# --- tests ------------------------------------------------------------------------------

def test_a_replay_named_on_its_own_plays_to_the_board_its_thumbnail_shows(xvfb):
    game = Game(xvfb, seed=None)
    last = last_board(game, RECORD)
    replay = Game(xvfb, workdir=game.dir, env=game.env, copy_waves=False, seed=None)
    replay.start(wait_window=False, args=[RECORD, "--replay-speed", "max"])
    try:
        replay.wid = wait_until(lambda: (replay.windows(title=REPLAY_TITLE_ZH) or [None])[0],
                                60, what="the replay's window")
        wait_until(lambda: grab_board(replay).rgb == last.rgb, 120, interval=0.2,
                   what="the replay to end on the board of its thumbnail")
        grab_board(replay).save(os.path.join(ART, "named-replay-end.png"))
        replay.close_window()
        assert replay.wait_exit(30) == 0
    finally:
        replay.stop()

    # What is no replay gets one line naming it, and status 2, as --replay gives.
    notes = os.path.join(game.dir, "notes.txt")
    open(notes, "w").write("torvane-replay is not how this starts\n")
    cut = os.path.join(game.dir, "cut.tvr")
    open(cut, "w").write(open(RECORD).read()[:5000])
    for path in (notes, cut, os.path.join(game.dir, "missing.tvr")):
        r = run_program(game, path)
        assert r.returncode == 2, (path, r)
        assert r.stderr.startswith(f"torvane: {path}: ") and r.stderr.count("\n") == 1, r.stderr
    # A replay's window keeps nothing: no leaderboard, no recording of its own.
    assert not {"data.dat", "replays"} & set(os.listdir(game.dir)), os.listdir(game.dir)


def test_a_replay_dropped_on_the_game_or_a_replay_opens_in_a_window_of_its_own(xvfb):
    game = Game(xvfb)
    dropped = os.path.join(game.dir, "kept games", "dropped game.tvr")
    os.makedirs(os.path.dirname(dropped))
    shutil.copy(QUICK, dropped)
    notes = os.path.join(game.dir, "notes.txt")
    open(notes, "w").write("not a replay\n")
    last = last_board(game, dropped)
    source = DragSource(xvfb)
    started = []
    try:
        game.start()
        x, y = client_point(game, 200, 150)
        # Anything else is refused, dropped or not, and opens nothing.
        assert not source.drop(game.wid, x, y, [notes])
        assert not source.drop(game.wid, x, y, [notes], force=True)
        assert replay_processes(game) == {}

        # A replay is taken; it plays in a window of its own, to its last board.
        assert source.drop(game.wid, x, y, [dropped])
        [(pid, path)] = replay_processes(game).items()
        started.append(pid)
        assert path == dropped, path
        replay = replay_window(xvfb, game, pid)
        wait_until(lambda: grab_board(replay).rgb == last.rgb, 120, interval=0.2,
                   what="the dropped replay to end on its last board")
        grab_board(replay).save(os.path.join(ART, "dropped-replay-end.png"))
        assert game.alive() and game.windows(), "the game went with the drop"

        # Dropped on a replay's window, a replay opens in another.
        rx, ry = client_point(replay, 100, 100)
        assert source.drop(replay.wid, rx, ry, [dropped, notes])
        wait_until(lambda: len(replay_processes(game)) == 2, 30, what="a second replay")
        started = list(replay_processes(game))
        second = replay_window(xvfb, game, next(p for p in started if p != pid))
        wait_until(lambda: grab_board(second).rgb == last.rgb, 120, interval=0.2,
                   what="the second replay to end on its last board")
        assert not source.drop(second.wid, rx, ry, [notes], force=True)
        assert len(replay_processes(game)) == 2
    finally:
        source.close()
        end(started)
        game.stop()


if __name__ == "__main__":
    run([test_a_replay_named_on_its_own_plays_to_the_board_its_thumbnail_shows,
         test_a_replay_dropped_on_the_game_or_a_replay_opens_in_a_window_of_its_own])
