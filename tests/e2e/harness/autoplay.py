# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Playing the game for a test: a game per test, the boxes that end a game, and hunting
submarines until the score rises."""

import contextlib
import os
import shutil
import time

from .layout import LEADERBOARD_SIZE
from .pixels import Shot, grab_board, ship_on
from .status_text import Change, steady_board
from .waits import wait_until
from .xserver import Game


@contextlib.contextmanager
def playing(xvfb, name, art, **options):
    """A game for one test, not yet started; afterwards its log goes to the artifacts
    directory `art` and its private directory away."""
    game = Game(xvfb, **options)
    try:
        yield game
    finally:
        game.stop()
        if os.path.exists(game.log):
            shutil.copy(game.log, os.path.join(art, name + ".log"))
        shutil.rmtree(game.dir, ignore_errors=True)


def message_boxes(game):
    """The game's message boxes (windows of its own other than the main one)."""
    return [w for w in game.windows() if w != game.wid]


def afloat(art):
    """Makes `check(game)` a test run on a new, started game, for checks that need the ship
    afloat and playing. The game is dealt from the tests' seed, which the bombs leave
    afloat long enough; a box that ended it during the check is named in the failure."""
    def wrap(check):
        def test(xvfb):
            with playing(xvfb, check.__name__, art) as game:
                game.start()
                try:
                    check(game)
                except AssertionError as e:
                    if game.alive() and message_boxes(game):
                        Shot(game.xvfb, os.path.join(art, check.__name__ + "-ended.png"))
                        raise AssertionError(f"{e} (the bombs ended the game during the check: "
                                             "a seed with a longer game is needed)") from e
                    raise
        test.__name__ = check.__name__
        return test
    return wrap


def dismiss_message_boxes(game, timeout=60):
    """Presses Return in the game's message boxes, as a player closes them, until none
    has come up for a second (a second bomb in the frame that ended the game ends it
    again). Returns how many were closed."""
    deadline = time.monotonic() + timeout
    closed, quiet_since = 0, None
    while True:
        assert time.monotonic() < deadline, "the message boxes kept coming"
        boxes = message_boxes(game)
        if boxes:
            quiet_since = None
            game.focus(boxes[0])
            game.key("Return")
            wait_until(lambda: boxes[0] not in message_boxes(game), 30, interval=0.05,
                       what="the message box to close on Return")
            closed += 1
        elif quiet_since is None:
            quiet_since = time.monotonic()
        elif time.monotonic() - quiet_since >= 1.0:
            break
        else:
            time.sleep(0.1)
    game.focus()
    return closed


def strength_after_the_end(game, status, timeout=60):
    """With the game ended and its message closed: a board that shows the strength line
    clearly. The last frame may have something over the text; then play goes on (F3) with
    strength 0 until the text is clear, closing the messages of any further end. Leaves
    the game running."""
    deadline = time.monotonic() + timeout
    game.key("F3")
    while True:
        board = steady_board(game)
        if board is not None and status.clean(board):
            return board
        assert time.monotonic() < deadline, "the strength line stayed covered"
        if message_boxes(game):
            dismiss_message_boxes(game)
            game.key("F3")
        time.sleep(0.1)


def confirm_end_of_game(game, status):
    """Closes the message boxes that ended the game and checks that the strength then
    reads 0 (the glyph the score showed at the start); play goes on."""
    assert dismiss_message_boxes(game) >= 1
    board = strength_after_the_end(game, status)
    assert status.reads_as_start_score(board, 2), (
        "a message box came up while the strength was not 0")


class Hunt:
    """Plays for points: holds the space bar while swinging the ship from side to side, so
    that its charges rain on every lane the submarines take and the bombs of the aircraft
    mostly fall where the ship has been."""

    LEFT_TURN, RIGHT_TURN = 20, 280

    def __init__(self, game):
        self.game = game
        self.heading = None

    def press(self):
        self.game.key_down("space")
        self.heading = None
        x = ship_on(grab_board(self.game))
        self._head("Left" if x and x[0] > 180 else "Right")

    def _head(self, key):
        if self.heading:
            self.game.key_up(self.heading)
        self.game.key_down(key)
        self.heading = key

    def step(self, board):
        ship = ship_on(board)
        if ship is None:
            return
        if self.heading == "Right" and ship[0] >= self.RIGHT_TURN:
            self._head("Left")
        elif self.heading == "Left" and ship[0] <= self.LEFT_TURN:
            self._head("Right")

    def release(self):
        for key in (self.heading, "space"):
            if key:
                self.game.key_up(key)
        self.heading = None


def hunt_while(game, status, going, on_box, timeout, overtime):
    """Swings the ship dropping charges while `going(score)` holds, `score` being the
    Change of the status line's score. Each message box on the way is handed to `on_box()`
    with the keys let go, and play goes on. Fails with `overtime` after `timeout` seconds.
    Returns the score and the seconds played."""
    hunt = Hunt(game)
    score = Change(status, 1)
    started = time.monotonic()
    hunt.press()
    try:
        while going(score):
            assert time.monotonic() - started < timeout, overtime
            assert game.alive(), "the game ended"
            if message_boxes(game):
                hunt.release()
                on_box()
                hunt.press()
                continue
            board = grab_board(game)
            hunt.step(board)
            score.update(board)
            time.sleep(0.03)
    finally:
        hunt.release()
    return score, time.monotonic() - started


def play_until_scored(game, status, timeout=150, art=None, name="scored"):
    """Hunts until the score has risen, that is until a charge has struck a submarine
    and exploded. A message box on the way must be the end of the game: it is closed, the
    strength must then read 0, and play resumes. Returns the number of such endings; the
    board that showed the new score is saved to `art` when given."""
    endings = 0

    def ended():
        nonlocal endings
        if art:
            Shot(game.xvfb, os.path.join(art, f"{name}-message-{endings}.png"))
        confirm_end_of_game(game, status)
        endings += 1

    score, played = hunt_while(game, status, lambda score: not score.board, ended, timeout,
                               f"no points within {timeout} s")
    if art:
        score.board.save(os.path.join(art, name + ".png"))
    print(f"  the score rose after {played:.1f} s of play, "
          f"{endings} game(s) ended on the way", flush=True)
    return endings


def leaderboard_window(game):
    """The leaderboard window once it is on the screen at its size."""
    def shown():
        for w in game.other_windows():
            if game.geometry(w)[2:] == LEADERBOARD_SIZE:
                return w
        return None
    return wait_until(shown, 30, what="the leaderboard window at its size")
