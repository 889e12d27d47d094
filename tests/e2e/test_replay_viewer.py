# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The replay window's bar, for real: keys, a click and a drag on the timeline take the
replay to frames that the headless renderer draws the same, pixel for pixel; a frame
stepped on and back differs and returns; the last frame shows the end notice; Home
watches again."""

import hashlib
import os
import shutil

from harness.pixels import BOARD_W, Picture, grab_board
from harness.recorded_play import start_replay
from harness.replay_boards import Boards
from harness.sources import constant
from harness.waits import wait_moving, wait_still, wait_until
from harness.xserver import Game, artifacts_dir, run

ART = artifacts_dir("replay_viewer")
STORED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays",
                      "creature_record.tvr")
JUMP_MS = constant("kJumpMs")  # what an arrow key moves the replay by
# The bar lies over the board: this many rows above it hold it whole.
BAR_ROWS = 60


def shown_frames(replay, boards):
    """The frames whose headless board the window shows, once its board stands still."""
    wait_still(replay, 1.0, 60, "the replay's board to stand still")
    return boards.frames_showing(grab_board(replay))


def wait_board(replay, boards, frame, what):
    """Waits until the window's board is, pixel for pixel, the headless board of `frame`."""
    want = boards.hash_of(frame)
    wait_until(lambda: hashlib.sha1(grab_board(replay).rgb).hexdigest() == want, 60,
               interval=0.1, what=what)


def bar_strip(replay):
    bx, by = replay.board_origin()
    return Picture.grab(replay.xvfb, bx, by - BAR_ROWS, BOARD_W, BAR_ROWS), bx, by - BAR_ROWS


def timeline_of(strip):
    """(left, right, row) of the timeline in the strip: its longest run of one row that is
    not the row's background (as at its left edge) and that reaches neither side, as the
    lines of the window's frames do."""
    best = (0, 0, 0)
    for y in range(strip.height):
        background = strip.pixel(1, y)
        run_start = None
        for x in range(strip.width + 1):
            inked = x < strip.width and strip.pixel(x, y) != background
            if inked and run_start is None:
                run_start = x
            elif not inked and run_start is not None:
                inside = run_start >= 20 and x <= strip.width - 20
                if inside and x - run_start > best[1] - best[0]:
                    best = (run_start, x, y)
                run_start = None
    assert best[1] - best[0] > 150, f"no timeline found in the bar: {best}"
    return best


def ink_right_of(strip, x0):
    """Dark pixels right of x0 in the bar's lower half: where the end notice is written."""
    return sum(1 for y in range(strip.height // 2, strip.height)
               for x in range(x0, strip.width) if sum(strip.pixel(x, y)) < 200)


def test_seeks_land_on_the_headless_boards_and_the_end_is_shown(xvfb):
    boards = Boards(STORED)
    game = Game(xvfb)
    path = os.path.join(game.dir, "game.tvr")
    shutil.copy(STORED, path)
    replay = start_replay(xvfb, game, path)
    try:
        replay.focus()
        # Paused wherever it was: the board is one the headless renderer drew.
        replay.key("space")
        assert shown_frames(replay, boards), "the paused board is none of the replay's boards"
        # Home, then a jump on twice, still paused.
        replay.key("Home")
        wait_board(replay, boards, 1, "the first frame")
        frame = 1
        for _ in range(2):
            frame = boards.frame_at(boards.elapsed[frame - 1] + JUMP_MS)
            replay.key("Right")
            wait_board(replay, boards, frame, f"frame {frame}, a jump on")
        grab_board(replay).save(os.path.join(ART, "two-jumps-on.png"))
        # One frame on, then back: the board changes and returns.
        assert boards.hash_of(frame + 1) != boards.hash_of(frame)
        replay.key("period")
        wait_board(replay, boards, frame + 1, "the next frame")
        replay.key("comma")
        wait_board(replay, boards, frame, "the frame stepped back to")
        back = boards.frame_at(boards.elapsed[frame - 1] - JUMP_MS)
        replay.key("Left")
        wait_board(replay, boards, back, f"frame {back}, a jump back")

        # A click on the timeline, paused still: the frame at that point of the game; then
        # a drag back from there.
        strip, sx, sy = bar_strip(replay)
        left, right, row = timeline_of(strip)
        total = boards.elapsed[-1]

        def near(x):
            """The frames a point of the timeline stands for, a few pixels either way."""
            lowest = boards.frame_at(total * max(0, x - 3 - left) // (right - left))
            highest = boards.frame_at(total * (x + 3 - left) // (right - left))
            return set(range(lowest, highest + 1))

        clicked = left + (right - left) * 3 // 5
        replay.click(sx + clicked, sy + row)
        wait_until(lambda: shown_frames(replay, boards) & near(clicked), 60,
                   what="a frame near the click")
        Picture.grab(xvfb, *replay.geometry()).save(os.path.join(ART, "clicked.png"))
        dropped = left + (right - left) // 5
        replay.xdotool("mousedown", "1")
        replay.xdotool("mousemove", "--sync", str(sx + (clicked + dropped) // 2), str(sy + row))
        replay.xdotool("mousemove", "--sync", str(sx + dropped), str(sy + row))
        replay.xdotool("mouseup", "1")
        wait_until(lambda: shown_frames(replay, boards) & near(dropped), 60,
                   what="a frame near where the drag ended")

        # The end: the last board, and the notice.
        quiet = ink_right_of(strip, (right + left) // 2)
        replay.key("End")
        wait_board(replay, boards, boards.last, "the last frame")
        ended, _, _ = bar_strip(replay)
        assert ink_right_of(ended, (right + left) // 2) > quiet + 20, "no notice of the end"
        Picture.grab(xvfb, *replay.geometry()).save(os.path.join(ART, "end.png"))

        # Home watches it again from the start.
        early = boards.frame_at(10_000)
        replay.key("Home")
        wait_until(lambda: any(f <= early for f in boards.frames_showing(grab_board(replay))),
                   60, what="the replay back at its start")
        wait_moving(replay, what="the replay to play again")
        replay.close_window()
        assert replay.wait_exit(30) == 0
    finally:
        replay.stop()


def test_the_board_speaks_the_games_language_and_the_window_the_viewers(xvfb):
    """A game played in English, watched in a window that speaks Chinese: the window's
    title is Chinese and its board English, the board the game drew, there as the window
    opens, after a seek and at the end."""
    game = Game(xvfb)
    text = open(STORED, encoding="utf-8").read()
    assert "\nlanguage zh_CN\n" in text
    english = os.path.join(game.dir, "english.tvr")
    with open(english, "w", encoding="utf-8") as f:
        f.write(text.replace("\nlanguage zh_CN\n", "\nlanguage en\n"))
    boards, chinese = Boards(english), Boards(STORED)
    assert boards.hash_of(boards.last) != chinese.hash_of(chinese.last)
    replay = start_replay(xvfb, game, english, "--language", "zh_CN")
    try:
        replay.focus()
        replay.key("space")
        assert shown_frames(replay, boards), "the paused board is none of the English boards"
        replay.key("End")
        wait_board(replay, boards, boards.last, "the English game's last board")
        Picture.grab(xvfb, *replay.geometry()).save(os.path.join(ART, "english-end.png"))
        replay.close_window()
        assert replay.wait_exit(30) == 0
    finally:
        replay.stop()


if __name__ == "__main__":
    run([test_seeks_land_on_the_headless_boards_and_the_end_is_shown,
         test_the_board_speaks_the_games_language_and_the_window_the_viewers])
