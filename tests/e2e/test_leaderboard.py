# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The leaderboard for real: a new record asked for on the way out and saved, whether the
player leaves with Ctrl+X (the game then ends without showing any window again) or closes
the window, a close without a record, and a prepared table shown under F9."""

import os

from harness.autoplay import leaderboard_window, play_until_scored
from harness.layout import leaderboard_close_point
from harness.map_watch import MapWatch
from harness.pixels import Picture, Shot
from harness.score_file import TABLE_BYTES, entry_of, score_table
from harness.sources import filled, text
from harness.status_text import read_status
from harness.waits import wait_moving, wait_until
from harness.xserver import Game, artifacts_dir, run, window_named

ART = artifacts_dir("leaderboard")



def dark_pixels(xvfb, x, y, w, h):
    picture = Picture.grab(xvfb, x, y, w, h)
    return sum(1 for i in range(0, len(picture.rgb), 3) if sum(picture.rgb[i:i + 3]) < 150)


def wait_entries(game, board, rows, least):
    """Waits until the first `rows` pixel rows of the table in the leaderboard window hold
    at least `least` dark pixels of text."""
    x, y, _, _ = game.geometry(board)
    wait_until(lambda: dark_pixels(game.xvfb, x + 17, y + 25, 160, rows) >= least, 30,
               what="the entries in the leaderboard window")


def enter_a_record(xvfb, leave, name, shots, game=None):
    """Plays a game (`game`, made ready but not started, or a new one) until it scores,
    leaves it by `leave`, answers the question for the first place, types `name` and
    returns the running game. Game-over boxes on the way are closed and play resumes."""
    game = (game or Game(xvfb)).start()
    try:
        _, status = read_status(game)
        play_until_scored(game, status, timeout=240, art=ART, name=shots + "-points")
        game.focus()
        leave(game)
        title = filled(text("kRecordTitle"), 1)
        question = wait_until(lambda: window_named(game, title), 30, what="the question")
        Shot(xvfb, os.path.join(ART, shots + "-question.png"))
        game.focus(question)
        game.key("Return")  # Yes is the default
        name_box = wait_until(lambda: window_named(game, filled(text("kNameTitle"), 1)), 30,
                              what="the name box")
        game.focus(name_box)
        game.xdotool("type", "--delay", "60", name)
        Shot(xvfb, os.path.join(ART, shots + "-name.png"))
        game.key("Return")
        return game
    except BaseException:
        game.stop()
        raise


def read_file(path):
    """The file's bytes, or None where there is none."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def close_leaderboard_and_read_table(game, board, path=None, before=b""):
    """Clicks the leaderboard window's close label; the game must save and end. Returns
    the table saved at `path` (data.dat beside the program unless given), which held
    `before` until the click."""
    path = path or os.path.join(game.dir, "data.dat")
    found = read_file(path)
    assert found == before, (f"{path} held {found!r:.60} before the window was closed, "
                             f"not {before!r:.60}")
    game.click(*leaderboard_close_point(game.geometry(board)))
    assert game.wait_exit(30) == 0
    data = read_file(path)
    assert data is not None and len(data) == TABLE_BYTES, f"{path}: {data}"
    return data


def test_new_record_is_asked_for_typed_shown_and_saved(xvfb):
    game = enter_a_record(xvfb, lambda g: g.key("ctrl+x"), "Ada Lovelace", "exit")
    try:
        board = leaderboard_window(game)
        wait_entries(game, board, 30, 50)
        x, y, w, h = game.geometry(board)
        shot = Shot(xvfb, os.path.join(ART, "leaderboard-after-record.png"))
        shot.crop(x, y, w, h, os.path.join(ART, "leaderboard-window.png"))
        assert game.alive(), "the game ended before the leaderboard window was closed"
        with MapWatch(xvfb) as watch:
            data = close_leaderboard_and_read_table(game, board)
            # The game ends as its windows stand: none comes up again on the way out.
            watch.wait_destroyed(game.wid)
            assert watch.mapped == [], f"mapped after the click: {list(map(hex, watch.mapped))}"
        name, points, date = entry_of(data, 1)
        assert name == "Ada Lovelace" and points > 0 and date, (name, points, date)
        assert entry_of(data, 2) == ("", 0, "")
    finally:
        game.stop()


def test_closing_the_window_with_a_record_leaves_only_the_leaderboard(xvfb):
    game = enter_a_record(xvfb, lambda g: g.close_window(), "Grace Hopper", "close")
    try:
        main = game.wid
        # The main window goes at once; the leaderboard window stays, alone.
        wait_until(lambda: not game.windows(), 30, what="the main window to go")
        board = leaderboard_window(game)
        # the name is written in dark glyphs on the first line of the table
        wait_entries(game, board, 14, 20)
        visible = [w for w in game.other_windows() if w != main]
        assert visible == [board], f"windows on screen: {visible}"
        Shot(xvfb, os.path.join(ART, "closed-with-record.png"))
        assert game.alive(), "the game ended before the leaderboard window was closed"
        data = close_leaderboard_and_read_table(game, board)
        name, points, date = entry_of(data, 1)
        assert name == "Grace Hopper" and points > 0 and date, (name, points, date)
    finally:
        game.stop()


def test_closing_the_window_without_a_record_ends_at_once_and_keeps_the_table(xvfb):
    game = Game(xvfb)
    table = score_table([(f"P{k}", 1000 - 100 * k, "2026/1/%d" % k) for k in range(10)])
    with open(os.path.join(game.dir, "data.dat"), "wb") as f:
        f.write(table)
    game.start()
    try:
        wait_moving(game, what="the game to play")
        game.close_window()  # a score of 0 earns no place
        assert game.wait_exit(30) == 0
        assert open(os.path.join(game.dir, "data.dat"), "rb").read() == table
    finally:
        game.stop()


def test_prepared_table_shows_under_f9(xvfb):
    game = Game(xvfb)
    table = score_table([("Grace", 1970, "2026/11/3"), ("水手", 620, "2026/11/2"), ("", -5, "")])
    with open(os.path.join(game.dir, "data.dat"), "wb") as f:
        f.write(table)
    game.start()
    try:
        wait_moving(game, what="the game to play")
        game.key("F9")
        board = leaderboard_window(game)
        x, y, w, h = game.geometry(board)
        mx, my, mw, mh = game.geometry()
        assert abs((x + w / 2) - (mx + mw / 2)) <= 2 and abs((y + h / 2) - (my + mh / 2)) <= 2
        # the lines of the first entries hold dark text; empty entries' second lines too
        wait_entries(game, board, 60, 100)
        shot = Shot(xvfb, os.path.join(ART, "f9.png"))
        shot.crop(x, y, w, h, os.path.join(ART, "f9-window.png"))
        game.click(*leaderboard_close_point((x, y, w, h)))
        wait_until(lambda: not game.other_windows(), 30, what="the window to close")
        assert game.alive()
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        assert open(os.path.join(game.dir, "data.dat"), "rb").read()[:54] == table[:54]
    finally:
        game.stop()


if __name__ == "__main__":
    run([test_prepared_table_shows_under_f9,
         test_closing_the_window_without_a_record_ends_at_once_and_keeps_the_table,
         test_new_record_is_asked_for_typed_shown_and_saved,
         test_closing_the_window_with_a_record_leaves_only_the_leaderboard])
