# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Real games recorded from the window: a game dealt from a fixed seed and played with
real key presses, and the replay it leaves beside its data.dat."""

import glob
import os
import subprocess
import time

from .autoplay import dismiss_message_boxes, hunt_while, leaderboard_window
from .layout import leaderboard_close_point
from .sources import filled, tape_letter, text
from .status_text import read_status
from .waits import wait_ship_x, wait_until
from .xserver import Game, window_named

REPLAY_TITLE_ZH = filled(text("kReplayTitle"), text("kWindowTitle"))


def replays_of(game):
    """The replay files the game's copy keeps, oldest first."""
    return sorted(glob.glob(os.path.join(game.dir, "replays", "*.tvr")))


def tape_events(lines, kind):
    """The fields of each event of `kind` (a TapeKind's name) among a replay file's
    `lines`, in order: the frame, then the values after the kind's letter."""
    letter = tape_letter(kind)
    return [[fields[0], *fields[2:]] for fields in (line.split() for line in lines)
            if len(fields) >= 2 and fields[1] == letter and fields[0].isdigit()]


def commands_on_tape(path):
    """(frame, name) of every window command a replay file holds, in order."""
    with open(path, encoding="utf-8") as f:
        return [(int(frame), name) for frame, name, *_ in tape_events(f.read().splitlines(),
                                                                     "Command")]


def verify(game, path):
    """(exit status, stdout, stderr) of `torvane --verify path`, run without a display: it
    needs none."""
    r = game.answer("--verify", path, env={k: v for k, v in game.env.items() if k != "DISPLAY"},
                    timeout=300)
    return r.returncode, r.stdout, r.stderr


def summon_creature(game):
    """Steers the ship to the left edge and presses E there: the creature comes."""
    game.key_down("Left")
    try:
        wait_ship_x(game, lambda x: x == 0, 30, "the ship at the left edge")
        game.key_down("e")
        time.sleep(0.3)
        game.key_up("e")
    finally:
        game.key_up("Left")


def hunt(game, status, until_scored, until_over, timeout=240):
    """Swings the ship dropping charges until the score has risen (`until_scored`) and a
    message box has ended the round (`until_over`); the game-over box is closed and play
    goes on. Returns (scored, ended)."""
    ended = False

    def closed():
        nonlocal ended
        dismiss_message_boxes(game)
        ended = True

    def going(score):
        return (until_scored and not score.board) or (until_over and not ended)

    score, _ = hunt_while(game, status, going, closed, timeout, "the game went on too long")
    return score.board is not None, ended


def answer_record(game, question, name):
    """Answers the new-record `question` for the first place with yes, types `name` and
    closes the leaderboard window that follows, which saves and ends the game."""
    game.focus(question)
    game.key("Return")
    box = wait_until(lambda: window_named(game, filled(text("kNameTitle"), 1)), 30,
                     what="the name box")
    game.focus(box)
    game.xdotool("type", "--delay", "60", name)
    game.key("Return")
    board = leaderboard_window(game)
    game.click(*leaderboard_close_point(game.geometry(board)))


def leave(game, name=None):
    """Ctrl+X; with a record, answers yes, types `name` and closes the leaderboard window.
    The game must end."""
    game.focus()
    game.key("ctrl+x")
    if name is not None:
        answer_record(game, wait_until(lambda: window_named(game, filled(text("kRecordTitle"), 1)),
                                       30, what="the new-record question"), name)
    assert game.wait_exit(60) == 0


def leave_any_record(game, name="Tester"):
    """Ctrl+X, and the new-record question answered with `name` if the score makes one: a
    game played without looking at the score ends, its replay complete."""
    game.focus()
    game.key("ctrl+x")
    question = wait_until(lambda: game.proc.poll() is not None and ("ended",)
                          or window_named(game, filled(text("kRecordTitle"), 1)), 30,
                          what="the game to end or ask for a name")
    if question != ("ended",):
        answer_record(game, question, name)
    assert game.wait_exit(60) == 0


def record(xvfb, seed, creature=False, scored=False, over=False, name=None, workdir=None):
    """Plays a game from `seed` in a new copy and leaves it; returns (game, replay path).
    The game's copy stays until the test's end."""
    game = Game(xvfb, workdir=workdir, seed=seed).start()
    try:
        _, status = read_status(game)
        if creature:
            summon_creature(game)
        if scored or over:
            hunt(game, status, scored, over)
        leave(game, name)
    except BaseException:
        game.stop()
        raise
    files = replays_of(game)
    assert len(files) == 1, files
    return game, files[0]


def start_replay(xvfb, game, path, *options, title=REPLAY_TITLE_ZH):
    """`torvane --replay path` run by the game's copy, once its window is mapped: a Game
    whose grabs and keys go to the replay's window, its output in a log of its own."""
    replay = Game(xvfb, workdir=game.dir, env=game.env, copy_waves=False, seed=None)
    replay.log = os.path.join(game.dir, f"replay-{time.monotonic_ns()}.log")
    replay.proc = subprocess.Popen([game.exe, "--replay", path, *options], cwd=game.dir,
                                   env=game.env, stdout=open(replay.log, "wb"),
                                   stderr=subprocess.STDOUT)
    try:
        replay.wid = wait_until(lambda: (replay.windows(title=title) or [None])[0], 60,
                                what="the replay's window")
        wait_until(replay.window_mapped, 30, what="the replay's window to map")
    except BaseException:
        replay.stop()
        raise
    return replay
