# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The board on every display, and the keys that drive it: a fractional display scale,
full screen in and out, a key released while Ctrl is held, and an open menu that holds
the game. Judged from the screen's pixels, read straight from the X server."""

import os

from Xlib import X, XK
from Xlib.ext import xtest

from harness.autoplay import afloat
from harness.pixels import (BOARD_H, BOARD_W, SHIP_X_MAX, SHIP_Y, Picture, Shot, Sprite,
                            grab_board, ship_x)
from harness.layout import game_menu_point
from harness.recorded_play import commands_on_tape, replays_of
from harness.waits import (settled_x, wait_frames, wait_moving, wait_ship_x, wait_still,
                           wait_until)
from harness.xserver import CLIENT_H, Game, artifacts_dir, run

ART = artifacts_dir("display")
SHIPS = [Sprite("ship"), Sprite("ship2")]
BLACK = b"\0\0\0"


def columns_and_rows(picture):
    """(black columns, black rows) of a picture: lines with no other pixel than black."""
    rows = [y for y in range(picture.height)
            if picture.row(y) == BLACK * picture.width]
    cols = [x for x in range(picture.width)
            if all(picture.pixel(x, y) == BLACK for y in range(0, picture.height, 3))]
    return cols, rows


# --- Tests -------------------------------------------------------------------------------

def test_at_150_percent_the_board_fills_its_window_crisply(xvfb):
    scale = 1.5
    game = Game(xvfb, env={"QT_SCALE_FACTOR": str(scale)}).start()
    try:
        x, y, w, h = game.geometry()
        assert w == round(BOARD_W * scale), f"window {w} wide"
        board_w, board_h = round(BOARD_W * scale), round(BOARD_H * scale)
        by = y + h - round(CLIENT_H * scale)
        grab = lambda: Picture.grab(xvfb, x, by, board_w, board_h)  # noqa: E731
        wait_until(lambda: grab().pixel(board_w // 2, board_h - 2) != BLACK, 30,
                   what="the first frame")
        board = grab()
        board.save(os.path.join(ART, "board-150.png"))
        Shot(xvfb, os.path.join(ART, "screen-150.png")).crop(
            x, y, w, h, os.path.join(ART, "window-150.png"))
        cols, rows = columns_and_rows(board)
        assert not cols and not rows, f"black frame: columns {cols[:5]}…, rows {rows[:5]}…"
        # The ship shows at one and a half times its size, with its own colours: 53 board
        # pixels are 79 or 80 device pixels, and no blur widens it.
        colours = {c for s in SHIPS for _, _, c in s.opaque}

        def ship_width():
            picture = grab()
            widths = []
            for line in range(round(SHIP_Y * scale), round((SHIP_Y + 14) * scale)):
                hits = [i for i in range(board_w) if picture.pixel(i, line) in colours]
                widths.append(hits[-1] - hits[0] + 1 if hits else 0)
            return max(widths)
        widest = wait_until(ship_width, 20, what="the ship")
        assert 77 <= widest <= 82, f"the ship is {widest} device pixels wide"
    finally:
        game.stop()


def full_screen_faults(screen, sw, sh):
    """What is amiss with the board in full screen on `screen` (a grab of the whole
    screen): the board as large as fits with its proportions, centred, black around it."""
    black = b"\0\0\0"
    bw = round(BOARD_W * sh / BOARD_H)
    left = (sw - bw) // 2
    mid = sh // 2
    faults = []
    if screen.pixel(left - 2, mid) != black:
        faults.append("no black left of the board")
    if screen.pixel(left + bw + 1, mid) != black:
        faults.append("no black right of it")
    faults += [f"the board does not reach {px}" for px in (left + 2, left + bw - 3)
               if screen.pixel(px, mid) == black]
    if screen.pixel(sw // 2, 1) == black:
        faults.append("the board does not reach the top")
    if screen.pixel(sw // 2, sh - 2) == black:
        faults.append("nor the bottom")
    return faults


@afloat(ART)
def test_f11_plays_full_screen_and_escape_brings_the_window_back(game):
    xvfb = game.xvfb
    normal = game.geometry()
    wait_moving(game)
    sw, sh = xvfb.x.screen().width_in_pixels, xvfb.x.screen().height_in_pixels
    for leave in ("Escape", "F11"):
        game.key("F11")
        wait_until(lambda: game.geometry() == (0, 0, sw, sh), 20, what="full screen")
        try:
            wait_until(lambda: not full_screen_faults(Picture.grab(xvfb, 0, 0, sw, sh), sw, sh),
                       20, what="the board to fill the screen")
        finally:
            Shot(xvfb, os.path.join(ART, f"full-screen-{leave}.png"))
        # keys and pause work as in the window
        game.key("F3")
        wait_still(game, what="F3 to pause in full screen")
        game.key("F3")
        game.key(leave)
        wait_until(lambda: game.geometry() == normal, 20,
                   what=f"the window of the usual size after {leave}")
        wait_moving(game, what="the game to go on in the window")
        Shot(xvfb, os.path.join(ART, f"back-after-{leave}.png"))


def ship_and_arrow_inwards(game):
    """The ship's place once it is on the board, the arrow that steers it towards the
    middle, and that arrow's sign along x."""
    start = settled_x(game, quiet=1.0, timeout=30)
    return (start, "Left", -1) if start > 150 else (start, "Right", 1)


def test_an_arrow_released_while_ctrl_is_held_lets_the_ship_drift_to_a_stop(xvfb):
    game = Game(xvfb).start()
    try:
        start, direction, sign = ship_and_arrow_inwards(game)
        edge = 0 if sign < 0 else SHIP_X_MAX
        game.key_down(direction)
        try:
            wait_ship_x(game, lambda x: (x - start) * sign >= 20, 20, "the ship to move")
            game.key_down("Control_L")
            wait_frames(game, what="frames with the arrow and Ctrl held")
        finally:
            game.key_up(direction)
        wait_frames(game, what="frames with Ctrl held after the arrow's release")
        game.key_up("Control_L")
        stop = settled_x(game, quiet=1.5, timeout=30)
        assert stop != edge, f"the ship ran on to the edge at {stop}: the arrow stuck"
        wait_frames(game, 20, what="frames after the ship halted")
        assert ship_x(game) == stop, "the ship moves again"
    finally:
        game.stop()


def fake_key(d, keysym_name, down):
    """Presses or releases the key of a keysym by its keycode alone, as a finger would:
    which symbol it types is left to the keyboard's present state (NumLock, group)."""
    code = d.keysym_to_keycode(XK.string_to_keysym(keysym_name))
    xtest.fake_input(d, X.KeyPress if down else X.KeyRelease, code)
    d.sync()


def num_lock_on(d):
    return bool(d.get_keyboard_control().led_mask & 2)


def held_while_the_game_gets_the_focus(what, keysyms, num_lock, steers):
    """A check on a new game: the key of the keysym towards the middle (by the arrow's
    name) is held in another window, with NumLock on or off, while the game gets the
    focus, and released after; it steers the ship while held, or does not."""
    def check(game):
        d = game.xvfb.x
        # Without auto-repeat no press of a held key ever reaches the game: only reading
        # the keyboard's state when the window becomes active can tell it.
        d.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
        screen = d.screen()
        other = screen.root.create_window(0, 0, 120, 80, 0, screen.root_depth,
                                          background_pixel=screen.white_pixel,
                                          event_mask=X.KeyPressMask | X.KeyReleaseMask)
        other.map()
        d.sync()
        start, direction, sign = ship_and_arrow_inwards(game)
        game.xdotool("windowfocus", "--sync", str(other.id))
        wait_until(lambda: d.get_input_focus().focus.id == other.id, 10,
                   what="the other window to take the focus")
        if num_lock_on(d) != num_lock:
            fake_key(d, "Num_Lock", True)
            fake_key(d, "Num_Lock", False)
            wait_until(lambda: num_lock_on(d) == num_lock, 10, what="NumLock to switch")
        fake_key(d, keysyms[direction], True)  # goes to the other window
        try:
            wait_frames(game, 5, what="frames with the key held in another window")
            assert ship_x(game) == start, f"{what}: the game saw a key of another window"
            game.focus()
            if steers:
                # the game never receives this press: it reads the keyboard
                wait_ship_x(game, lambda x: (x - start) * sign >= 30, 20,
                            f"{what} held to steer the ship")
            else:
                wait_frames(game, 10, what=f"frames with {what} held in the game")
                assert ship_x(game) == start, f"{what} steered the ship"
        finally:
            fake_key(d, keysyms[direction], False)
            other.destroy()
            d.sync()
        stop = settled_x(game, quiet=1.5, timeout=30)
        assert stop not in (0, SHIP_X_MAX), f"{what}: the ship ran on to the edge at {stop}"
        Shot(game.xvfb, os.path.join(ART, f"held-{keysyms[direction]}-numlock-{num_lock}.png"))
    check.__name__ = what.replace(" ", "_")
    return afloat(ART)(check)


def test_keys_held_when_the_game_gets_the_focus_count_as_what_they_type_now(xvfb):
    arrows = {"Left": "Left", "Right": "Right"}
    keypad = {"Left": "KP_Left", "Right": "KP_Right"}
    for what, keysyms, num_lock, steers in [
            ("an arrow", arrows, False, True),
            ("a keypad digit with NumLock on", keypad, True, False),
            ("a keypad arrow with NumLock off", keypad, False, True)]:
        held_while_the_game_gets_the_focus(what, keysyms, num_lock, steers)(xvfb)


def test_an_open_menu_holds_the_game_until_it_closes(xvfb):
    game = Game(xvfb).start()
    try:
        wait_moving(game)
        game.click(*game_menu_point(game.geometry()))
        wait_until(lambda: game.other_windows(), 20, what="the menu to open")
        game.answer_ping()  # the menu's hold has been handled
        held = grab_board(game)
        Shot(xvfb, os.path.join(ART, "menu-open.png"))
        assert grab_board(game).rgb == held.rgb, "the board moves under the open menu"
        game.key("Escape")
        wait_until(lambda: not game.other_windows(), 20, what="the menu to close")
        wait_moving(game, 20, "the game to go on after the menu")
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
    finally:
        game.stop()
    # The game's own record of itself: no frame ran while the menu was open.
    replay, = replays_of(game)
    held = {name: frame for frame, name in commands_on_tape(replay) if name in ("hold", "let-go")}
    assert held.keys() == {"hold", "let-go"} and held["hold"] == held["let-go"], held


if __name__ == "__main__":
    run([
        test_at_150_percent_the_board_fills_its_window_crisply,
        test_f11_plays_full_screen_and_escape_brings_the_window_back,
        test_an_arrow_released_while_ctrl_is_held_lets_the_ship_drift_to_a_stop,
        test_keys_held_when_the_game_gets_the_focus_count_as_what_they_type_now,
        test_an_open_menu_holds_the_game_until_it_closes,
    ])
