# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The main window for real: the help box, the key-help bar and its Chinese texts, the
scene switch, the clickable labels with their pointer and tooltip, a held F3, and the
keyboard after a menu. Judged from the screen's pixels, read straight from the X server."""

import os
import subprocess
import tempfile
import time

from harness.autoplay import afloat
from harness.pixels import (ASSETS, BOARD_H, BOARD_W, SHIP_Y, Picture, Shot, charge,
                            find_sprite, grab_board, scenes)
from harness.layout import BAR_GREY, BAR_LABEL_BOXES, BAR_LABELS, BAR_ROWS, game_menu_point
from harness.sources import text
from harness.waits import (settled_x, wait_frames, wait_moving, wait_ship_x, wait_still,
                           wait_until)
from harness.xserver import CLIENT_H, Game, artifacts_dir, client_point, run

ART = artifacts_dir("window")

LABELS = BAR_LABELS  # client x range [x0, x1) of each label inside the bar
CLICKABLE = ("lblPause", "lblStyle", "lblLeaderboard")
BAR_MIDDLE = (BAR_ROWS[0] + BAR_ROWS[1]) // 2  # a client row through the labels
# Client columns of the bare bar between one label and the next.
_SPANS = list(LABELS.values())
BETWEEN_LABELS = [(a[1] + b[0]) // 2 for a, b in zip(_SPANS, _SPANS[1:])]

SCENE_PICTURES = [0, 1, 2, 3, 4, 0]  # scene 5 is the picture of scene 0


# --- Reading the screen ------------------------------------------------------------------

def client(game):
    """The client area as it is on the screen now."""
    bx, by = game.board_origin()
    return Picture.grab(game.xvfb, bx, by, BOARD_W, CLIENT_H)


def label_pixels(picture, name):
    x0, x1 = LABELS[name]
    return [picture.pixel(x, y) for y in range(*BAR_ROWS) for x in range(x0, x1)]


def is_blue(p):
    return p[2] >= 150 and p[0] <= 100 and p[1] <= 100


def is_red(p):
    return p[0] >= 150 and p[1] <= 100 and p[2] <= 100


def is_dark(p):
    return max(p) <= 100


INK = {"lblHelp": is_dark, "lblPause": is_blue, "lblStyle": is_blue, "lblLeaderboard": is_red}


def ink_columns(picture, name):
    x0, x1 = LABELS[name]
    return [x for x in range(x0, x1)
            if any(INK[name](picture.pixel(x, y)) for y in range(*BAR_ROWS))]


def label_centre(game, name):
    x0, x1 = LABELS[name]
    return client_point(game, (x0 + x1) // 2, BAR_MIDDLE)


def save_screen(xvfb, name):
    return Shot(xvfb, os.path.join(ART, name))


def scene_picture(board):
    """(picture number 0-4, share of sampled pixels that agree) for the scene behind."""
    rows = range(0, BOARD_H, 4)

    def agreement(scene):
        same = total = 0
        for y in rows:
            a, b = board.row(y), scene.row(y)
            for x in range(0, BOARD_W, 2):
                total += 1
                same += a[x * 3:x * 3 + 3] == b[x * 3:x * 3 + 3]
        return same / total

    scores = [agreement(s) for s in scenes()]
    best = max(range(5), key=lambda i: scores[i])
    return best, scores[best]


def settled_scene(game, timeout=30):
    def read():
        number, share = scene_picture(grab_board(game))
        return (number,) if share >= 0.6 else None
    return wait_until(read, timeout, interval=0.2, what="a scene to show clearly")[0]


# --- Tests -------------------------------------------------------------------------------

def test_f1_help_box_holds_the_game_until_enter(xvfb):
    game = Game(xvfb).start()
    try:
        wait_moving(game)
        game.key("F1")
        boxes = wait_until(lambda: game.windows(title=text("kHelpTitle")), 30, what="the help box")
        assert len(boxes) == 1, boxes
        assert boxes[0] != game.wid, "the help box is a window of its own"
        shot = save_screen(xvfb, "help-box.png")
        x, y, w, h = game.geometry()
        shot.crop(x - 10, y - 10, w + 20, h + 20, os.path.join(ART, "help-box-crop.png"))
        # A playing game always has something under way: a board that stands still for a
        # while is held.
        wait_still(game, 1.5, 20, what="the board to stand still under the help box")
        # The box takes the keyboard itself: Enter presses its one button.
        wait_until(lambda: game.xvfb.x.get_input_focus().focus.id == boxes[0], 20,
                   what="the help box to take the keyboard")
        game.key("Return")
        wait_until(lambda: not game.windows(title=text("kHelpTitle")), 30,
                   what="the help box to close")
        wait_moving(game, what="the board to move again after the help box")
    finally:
        game.stop()


def font_config_without_cjk():
    d = tempfile.mkdtemp(prefix="torvane-fonts-")
    path = os.path.join(d, "fonts.conf")
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                "<fontconfig>\n  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                f"  <cachedir>{d}/cache</cachedir>\n</fontconfig>\n")
    return path


def window_look(xvfb, env, name):
    """(client area, menu bar) of a freshly started game, once its first frame shows."""
    game = Game(xvfb, env=env).start()
    try:
        wait_moving(game)
        x, y, w, h = game.geometry()
        menu = Picture.grab(xvfb, x, y, w, h - CLIENT_H)
        picture = client(game)
        shot = save_screen(xvfb, name + ".png")
        shot.crop(x, y, w, h, os.path.join(ART, name + "-crop.png"))
        return picture, menu
    finally:
        game.stop()


def test_key_help_bar_is_grey_with_coloured_labels_and_chinese_glyphs(xvfb):
    look, menu = window_look(xvfb, None, "bar")

    bar = [look.pixel(x, y) for y in range(*BAR_ROWS) for x in range(BOARD_W)]
    assert sum(p == BAR_GREY for p in bar) >= 0.6 * len(bar), "the bar is not light grey"
    bottom = BAR_ROWS[1] - 1
    for x in (0, BOARD_W // 4, *BETWEEN_LABELS, BOARD_W - 1):
        assert look.pixel(x, bottom) == BAR_GREY, f"bottom row at x {x}: {look.pixel(x, bottom)}"

    inks = {name: label_pixels(look, name) for name in LABELS}
    for name in LABELS:
        assert sum(map(INK[name], inks[name])) >= 25, f"{name} shows too little of its colour"
    # The glyphs' cores show the labels' own colours, blended with nothing.
    for name, colour in (("lblHelp", (0, 0, 0)), ("lblPause", (0, 0, 255)),
                         ("lblStyle", (0, 0, 255)), ("lblLeaderboard", (255, 0, 0))):
        nearest = min(max(abs(a - b) for a, b in zip(p, colour)) for p in inks[name])
        assert nearest <= 8, f"{name}: no pixel of its colour {colour} (nearest {nearest} off)"
    for name in ("lblPause", "lblStyle"):
        assert not any(map(is_red, inks[name])), f"red in {name}"
    assert not any(map(is_blue, inks["lblLeaderboard"]))
    assert not any(map(is_blue, inks["lblHelp"])) and not any(map(is_red, inks["lblHelp"]))

    # The help text sits at the left of its label, the others in the middle of theirs.
    cols = ink_columns(look, "lblHelp")
    assert cols[0] - LABELS["lblHelp"][0] <= 4, cols[0]
    for name in CLICKABLE:
        x, w = BAR_LABEL_BOXES[name]
        centre = x + w / 2  # lblLeaderboard's runs past the edge
        cols = ink_columns(look, name)
        assert abs((cols[0] + cols[-1]) / 2 - centre) <= 4, (name, cols[0], cols[-1])

    # Where fontconfig knows no Chinese font the window is the same, labels and menus: the
    # game's font is loaded from its file, not found by name.
    unconfigured, unconfigured_menu = window_look(
        xvfb, {"FONTCONFIG_FILE": font_config_without_cjk()}, "bar-without-cjk-font")
    for name in LABELS:
        assert label_pixels(unconfigured, name) == inks[name], f"{name} changed without fontconfig"
    assert unconfigured_menu.rgb == menu.rgb, "the menu titles changed without fontconfig"


@afloat(ART)
def test_f5_walks_through_the_six_scenes_and_back(game):
    # The scene is drawn at random once play begins, which a loaded machine may delay.
    wait_moving(game)
    seen = [settled_scene(game)]
    grab_board(game).save(os.path.join(ART, "scene-start.png"))
    for press in range(1, 7):
        game.key("F5")
        # The key runs the command as it is read: once the game answers a ping the scene
        # has changed, and two frames drawn after show it (the step from scene 5 to scene
        # 0 shows the same picture again).
        game.answer_ping()
        wait_frames(game, 2, what=f"frames after F5 number {press}")
        seen.append(settled_scene(game))
        grab_board(game).save(os.path.join(ART, f"scene-after-f5-{press}.png"))
    starts = [s for s in range(6)
              if all(SCENE_PICTURES[(s + k) % 6] == seen[k] for k in range(7))]
    assert starts, f"pictures seen {seen} are not the scenes in turn"
    assert seen[6] == seen[0]

    x, y = label_centre(game, "lblStyle")
    game.click(x, y)
    after = SCENE_PICTURES[(starts[0] + 7) % 6]
    wait_until(lambda: scene_picture(grab_board(game))[0] == after, 10,
               what="a click on the label to change the scene")


def opaque_pixels(path):
    """Which pixels of a picture file are opaque (alpha above one half), row by row."""
    raw = subprocess.run(["convert", path, "-alpha", "extract", "-depth", "8", "gray:-"],
                         check=True, capture_output=True, timeout=60).stdout
    return [v > 127 for v in raw]


def cursor_over(game, x, y):
    """The pointer's image, size and hot spot once it rests at (x, y)."""
    game.xdotool("mousemove", "--sync", str(x), str(y))
    d = game.xvfb.x
    last = None
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:  # Qt sets the shape once the pointer has entered
        c = d.xfixes_get_cursor_image(d.screen().root)
        now = (c.width, c.height, c.xhot, c.yhot, tuple(c.cursor_image))
        if now == last:
            return now
        last = now
        time.sleep(0.3)
    return last


def test_pointer_is_the_hand_over_the_clickable_labels_only(xvfb):
    game = Game(xvfb).start()
    try:
        game.xvfb.x.xfixes_query_version()
        alpha = opaque_pixels(os.path.join(ASSETS, "hand.png"))
        shapes = {}
        for name in LABELS:
            shapes[name] = cursor_over(game, *label_centre(game, name))
        plain = cursor_over(game, *client_point(game, BETWEEN_LABELS[0], BAR_MIDDLE))
        for name in CLICKABLE:
            w, h, xhot, yhot, image = shapes[name]
            assert (w, h, xhot, yhot) == (32, 32, 12, 1), (name, w, h, xhot, yhot)
            assert shapes[name] == shapes["lblPause"], f"{name} has another pointer"
            opaque = [(v >> 24) > 127 for v in image]
            agree = sum(a == b for a, b in zip(opaque, alpha))
            assert agree >= 0.95 * 32 * 32, f"{name}: pointer is not the hand ({agree})"
        assert shapes["lblHelp"] != shapes["lblPause"], "the hand over the help text"
        assert shapes["lblHelp"] == plain, "the help text has a pointer of its own"

        # The leaderboard label's tooltip: a small window of its own under the pointer.
        before = set(game.other_windows())
        game.xdotool("mousemove", "--sync", *map(str, client_point(game, 200, 100)))
        wait_until(lambda: set(game.other_windows()) <= before, 20,
                   what="no tooltip over the board")
        x, y = label_centre(game, "lblLeaderboard")
        game.xdotool("mousemove", "--sync", str(x), str(y))
        tips = wait_until(lambda: set(game.other_windows()) - before, 20, what="the tooltip")
        tip = game.geometry(min(tips))
        save_screen(game.xvfb, "tooltip.png").crop(
            tip[0] - 60, tip[1] - 40, tip[2] + 120, tip[3] + 80,
            os.path.join(ART, "tooltip-crop.png"))
        assert abs(tip[0] - x) <= 150 and 0 <= tip[1] - y <= 60, (tip, x, y)
    finally:
        game.stop()


@afloat(ART)
def test_a_menu_left_with_escape_gives_the_keys_back_to_the_game(game):
    start = settled_x(game, quiet=1.0, timeout=30)
    x, y, w, h = game.geometry()
    game.click(*game_menu_point((x, y, w, h)))
    wait_until(lambda: game.other_windows(), 20, what="the menu to open")
    save_screen(game.xvfb, "menu-open.png")
    game.key("Escape")
    wait_until(lambda: not game.other_windows(), 20, what="the menu to close")
    direction, sign = ("Right", 1) if start < 200 else ("Left", -1)
    game.key_down(direction)
    try:
        wait_ship_x(game, lambda x: (x - start) * sign >= 30, 20, "the ship to move")
    finally:
        game.key_up(direction)
    # Space is the game's again: it drops a charge and opens no menu.
    game.key("space")
    wait_until(lambda: find_sprite(grab_board(game), charge(), (0, SHIP_Y + 10, BOARD_W,
                                                                BOARD_H)), 20,
               interval=0.05, what="a depth charge")
    # A frame after the charge: the Space that dropped it has been handled in full.
    wait_moving(game, what="a frame after the charge")
    save_screen(game.xvfb, "after-menu-escape.png").crop(
        x, y, w, h, os.path.join(ART, "after-menu-escape-crop.png"))
    assert not game.other_windows(), "a menu opened again"


if __name__ == "__main__":
    run([
        test_f1_help_box_holds_the_game_until_enter,
        test_key_help_bar_is_grey_with_coloured_labels_and_chinese_glyphs,
        test_f5_walks_through_the_six_scenes_and_back,
        test_pointer_is_the_hand_over_the_clickable_labels_only,
        test_a_menu_left_with_escape_gives_the_keys_back_to_the_game,
    ])
