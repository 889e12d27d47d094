"""The leaderboard for real: a new record asked for on the way out and saved, and a
prepared table shown under F9."""

import os
import struct
import time

from harness import Game, Shot, artifacts_dir, run, wait_until

ART = artifacts_dir("leaderboard")


def text_record(text):
    data = text.encode("gbk")
    return struct.pack("<H", len(data)) + data + bytes(16 - len(data))


def points_record(points):
    return struct.pack("<i", points) + bytes(14)


def entry_of(data, k):
    base = (k - 1) * 54
    n = struct.unpack_from("<H", data, base)[0]
    name = data[base + 2:base + 2 + n].decode("gbk")
    points = struct.unpack_from("<i", data, base + 18)[0]
    m = struct.unpack_from("<H", data, base + 36)[0]
    date = data[base + 38:base + 38 + m].decode("gbk")
    return name, points, date


def small_windows(game):
    """Top-level windows of the game other than the main one (boxes, the leaderboard)."""
    r = game.xdotool("search", "--all", "--onlyvisible", "--pid", str(game.proc.pid), "--name",
                     ".*", check=False)
    return [int(w) for w in r.stdout.split() if int(w) != game.wid]


def window_named(game, title):
    ws = game.windows(title=title)
    return ws[0] if ws else None


def play_for_points(game, seconds):
    """Holds the space bar while sweeping the ship to and fro over the sea."""
    game.key_down("space")
    try:
        end = time.monotonic() + seconds
        direction = "Right"
        while time.monotonic() < end:
            game.key_down(direction)
            time.sleep(1.2)
            game.key_up(direction)
            time.sleep(1.5)
            direction = "Left" if direction == "Right" else "Right"
    finally:
        game.key_up("space")


def prepared_table(entries):
    table = b""
    for k in range(10):
        name, points, date = entries[k] if k < len(entries) else ("", 0, "")
        table += text_record(name) + points_record(points) + text_record(date)
    return table


def enter_a_record(xvfb, leave, name, shots):
    """Plays games until one leaves (by `leave`) with a score: answers the question, types
    `name` and returns the running game. Games that hit nothing end and are played again."""
    for attempt in range(6):
        game = Game(xvfb).start()
        try:
            play_for_points(game, 35)
            game.focus()
            leave(game)
            question = wait_until(lambda: window_named(game, "分数: 1.") or not game.alive(), 30,
                                  what="the question or the end")
            if not game.alive():
                continue  # no submarine was hit this time: play again
            Shot(xvfb, os.path.join(ART, shots + "-question.png"))
            game.xdotool("windowfocus", "--sync", str(question), check=False)
            game.key("Return")  # Yes is the default
            name_box = wait_until(lambda: window_named(game, "New HighScore: 1. place!"), 30,
                                  what="the name box")
            game.xdotool("windowfocus", "--sync", str(name_box), check=False)
            game.xdotool("type", "--delay", "60", name)
            Shot(xvfb, os.path.join(ART, shots + "-name.png"))
            game.key("Return")
            return game
        except BaseException:
            game.stop()
            raise
    raise AssertionError("no submarine was hit in six games")


def close_leaderboard_and_read_table(game, board):
    """Clicks the leaderboard window's close label; the game must save and end."""
    data_path = os.path.join(game.dir, "data.dat")
    assert os.path.getsize(data_path) == 0, "saved before the window was closed"
    x, y, w, h = game.geometry(board)
    # the close label "关闭" sits at (4, 332) 191 x 13 inside the one-pixel border
    game.click(x + 1 + 100, y + 1 + 338)
    assert game.wait_exit(30) == 0
    data = open(data_path, "rb").read()
    assert len(data) == 540
    return data


def test_new_record_is_asked_for_typed_shown_and_saved(xvfb):
    game = enter_a_record(xvfb, lambda g: g.key("ctrl+x"), "Ada Lovelace", "exit")
    try:
        board = wait_until(lambda: small_windows(game), 30, what="the leaderboard window")[0]
        time.sleep(0.5)
        x, y, w, h = game.geometry(board)
        assert (w, h) == (200, 352), (w, h)
        shot = Shot(xvfb, os.path.join(ART, "leaderboard-after-record.png"))
        shot.crop(x, y, w, h, os.path.join(ART, "leaderboard-window.png"))
        assert game.alive(), "the game ended before the leaderboard window was closed"
        data = close_leaderboard_and_read_table(game, board)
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
        board = wait_until(lambda: small_windows(game), 30, what="the leaderboard window")[0]
        time.sleep(0.5)
        visible = [w for w in small_windows(game) if w != main]
        assert visible == [board], f"windows on screen: {visible}"
        x, y, w, h = game.geometry(board)
        assert (w, h) == (200, 352), (w, h)
        shot = Shot(xvfb, os.path.join(ART, "closed-with-record.png"))
        # the name is written in dark glyphs on the first line of the table
        dark = [p for p in shot.region(x + 17, y + 25, 160, 14) if sum(p) < 150]
        assert len(dark) > 20, len(dark)
        assert game.alive(), "the game ended before the leaderboard window was closed"
        data = close_leaderboard_and_read_table(game, board)
        name, points, date = entry_of(data, 1)
        assert name == "Grace Hopper" and points > 0 and date, (name, points, date)
    finally:
        game.stop()


def test_closing_the_window_without_a_record_ends_at_once_and_keeps_the_table(xvfb):
    game = Game(xvfb)
    table = prepared_table([(f"P{k}", 1000 - 100 * k, "2026/1/%d" % k) for k in range(10)])
    with open(os.path.join(game.dir, "data.dat"), "wb") as f:
        f.write(table)
    game.start()
    try:
        time.sleep(0.5)
        game.close_window()  # a score of 0 earns no place
        assert game.wait_exit(30) == 0
        assert open(os.path.join(game.dir, "data.dat"), "rb").read() == table
    finally:
        game.stop()


def test_prepared_table_shows_under_f9(xvfb):
    game = Game(xvfb)
    table = prepared_table([("Grace", 1970, "2026/11/3"), ("水手", 620, "2026/11/2"), ("", -5, "")])
    with open(os.path.join(game.dir, "data.dat"), "wb") as f:
        f.write(table)
    game.start()
    try:
        time.sleep(0.5)
        game.key("F9")
        board = wait_until(lambda: small_windows(game), 30, what="the leaderboard window")[0]
        time.sleep(0.5)
        x, y, w, h = game.geometry(board)
        mx, my, mw, mh = game.geometry()
        assert abs((x + w / 2) - (mx + mw / 2)) <= 2 and abs((y + h / 2) - (my + mh / 2)) <= 2
        shot = Shot(xvfb, os.path.join(ART, "f9.png"))
        shot.crop(x, y, w, h, os.path.join(ART, "f9-window.png"))
        # the lines of the first entries hold dark text; empty entries' second lines too
        dark = [p for p in shot.region(x + 17, y + 25, 160, 60) if sum(p) < 150]
        assert len(dark) > 100, len(dark)
        game.click(x + 1 + 100, y + 1 + 338)
        wait_until(lambda: not small_windows(game), 30, what="the window to close")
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
