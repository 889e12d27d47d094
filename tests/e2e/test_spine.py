# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game's window, its single running copy, pause and the ways out, for real."""

import os
import signal

from harness.pixels import BOARD_W, Shot, grab_board
from harness.score_file import TABLE_BYTES
from harness.waits import wait_moving, wait_until
from harness.xserver import CLIENT_H, Game, artifacts_dir, run

ART = artifacts_dir("spine")


def test_window_has_its_title_size_and_board(xvfb):
    game = Game(xvfb).start()
    try:
        x, y, w, h = game.geometry()
        assert w == BOARD_W, f"client width {w}"
        menu = h - CLIENT_H
        assert 12 <= menu <= 60, f"menu bar height {menu} (window {w}x{h})"
        screen = xvfb.x.screen()
        # opened centred on the screen
        assert abs((x + w / 2) - screen.width_in_pixels / 2) <= 40, (x, w)
        assert abs((y + h / 2) - screen.height_in_pixels / 2) <= 60, (y, h)
        # A picture, not a flat colour.
        wait_until(lambda: len(set(grab_board(game).rgb[::3])) > 50, 30,
                   what="the board to show its picture")
        shot = Shot(xvfb, os.path.join(ART, "window.png"))
        shot.crop(x, y, w, h, os.path.join(ART, "window-crop.png"))
    finally:
        game.stop()


def test_second_copy_ends_unseen_and_first_keeps_running(xvfb):
    first = Game(xvfb).start()
    try:
        second = first.spawn_another()
        seen = []

        def ended():
            seen.extend(first.windows(pid=second.pid))
            return second.poll() is not None

        wait_until(ended, 30, interval=0.02, what="the second copy to end")
        assert second.returncode == 0, second.returncode
        assert not seen, "the second copy showed a window"
        assert first.alive() and first.windows(), "the first copy was disturbed"
    finally:
        first.stop()


def test_crashed_copy_leaves_no_blocking_lock(xvfb):
    game = Game(xvfb).start()
    game.proc.send_signal(signal.SIGKILL)
    game.proc.wait(30)
    # A copy the lock stopped would end unseen: this one opens its window and plays.
    again = Game(xvfb, workdir=game.dir).start()
    try:
        wait_moving(again, what="the new copy to play")
    finally:
        again.stop()


def test_ctrl_x_ends_and_saves_the_table(xvfb):
    game = Game(xvfb).start()
    wait_moving(game, what="the game to play")
    game.key("ctrl+x")
    assert game.wait_exit(30) == 0
    data = os.path.join(game.dir, "data.dat")
    assert os.path.getsize(data) == TABLE_BYTES


if __name__ == "__main__":
    run([
        test_window_has_its_title_size_and_board,
        test_second_copy_ends_unseen_and_first_keeps_running,
        test_crashed_copy_leaves_no_blocking_lock,
        test_ctrl_x_ends_and_saves_the_table,
    ])
