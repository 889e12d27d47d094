# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game in the player's language, for real: under a Chinese locale or none at all the
game's own Chinese texts, under any other language (or --language en) English. The menu bar
and its menus, the key-help bar, the help box with its button, the status lines and the
leaderboard window are judged from screenshots: English by OCR, Chinese against the game
under the C locale (the specified look), and every label's ink inside its box. A record
typed in the English game reads the same in the Chinese one."""

import functools
import os
import re
import subprocess

from harness.autoplay import leaderboard_window, play_until_scored
from harness.layout import (BAR_GREY, BAR_LABELS, BAR_ROWS, LEADERBOARD_LABELS,
                            LEADERBOARD_SIZE, leaderboard_close_point)
from harness.pixels import (AMMO_X, AMMO_Y, BOARD_W, Picture, Shot, alike, crop,
                            ink_columns, scenes, text_only)
from harness.score_file import entry_of, score_table
from harness.status_text import ink, read_status
from harness.waits import wait_moving, wait_until
from harness.sources import filled, text as game_text
from harness.xserver import CLIENT_H, Game, artifacts_dir, run, window_named

ART = artifacts_dir("language")

CASES = [  # name, environment, arguments, language shown
    ("C", {"LANG": "C.UTF-8"}, [], "zh"),
    ("zh_CN", {"LANG": "zh_CN.UTF-8"}, [], "zh"),
    ("en_US", {"LANG": "en_US.UTF-8"}, [], "en"),
    ("C-language-en", {"LANG": "C.UTF-8"}, ["--language", "en"], "en"),
]

TABLE = [("Ada Lovelace", 1234, "2026-12-13"), ("Grace Hopper", 987, "2026-11-02")]




def in_english(name, *values):
    """The English text `name` of texts.h, its placeholders filled with `values`."""
    return filled(game_text(name, "en"), *values)


def phrases(text):
    """The parts of a text that read on one line: parted by line breaks and runs of spaces."""
    return [p for p in re.split(r"\s{2,}|\r?\n", text.strip()) if p]


def sentence_starts(text, words=5):
    """The first words of each sentence: OCR reads a long text's wrapped lines in order,
    but now and then mistakes a character, so only a few words of each are judged."""
    return [" ".join(s.split()[:words]) for s in re.split(r"(?<=[.!?])\s+", text.strip())]


def entry_lines(place, name, points, date, language=None):
    """The two lines of a leaderboard entry as the window shows them."""
    template = game_text("kLeaderboardEntry", language)
    return phrases(filled(template, place, name, points, date).replace("\r\n", "\n"))


ENGLISH = {
    "menu bar": [in_english("kMenuGame"), in_english("kMenuHelpMain")],
    "game menu": [in_english(n)
                  for n in ("kMenuNewGame", "kMenuPause", "kMenuStyle", "kMenuExit")],
    "help menu": [in_english(n) for n in ("kMenuLeaderboard", "kMenuHelp", "kMenuHomepage",
                                       "kMenuQuilletHome", "kMenuQuilletBrowser")],
    "key-help bar": phrases(in_english("kKeyHelp")) + [
        in_english(n) for n in ("kPauseLabel", "kStyleLabel", "kLeaderboardLabel")],
    "help box": sentence_starts(in_english("kHelpText")) + ["OK"],  # Qt's own button
    "status": [in_english("kAmmoLabel").strip(), in_english("kScoreLabel").strip() + " 0",
               in_english("kStrengthLabel").strip()],
    "leaderboard": [in_english("kLeaderboardTitle")] + [
        " ".join(entry_lines(k, *entry, "en")[1:]) for k, entry in enumerate(TABLE, 1)] + [
        in_english("kLeaderboardClose")],
}
# What reads the same in every language.
EITHER = {"leaderboard": [
    part for k, (name, points, date) in enumerate(TABLE, 1)
    for part in (entry_lines(k, name, points, date)[0], str(points), date)] + [
    entry_lines(10, "", "", "")[0]]}


def ocr(picture, name, layout="6"):
    """The words of a picture as tesseract reads them, enlarged four times, on one line."""
    path = picture.save(os.path.join(ART, name + ".png"))
    big = os.path.join(ART, name + "-ocr.png")
    subprocess.run(["convert", path, "-resize", "400%", "-colorspace", "Gray", big],
                   check=True, timeout=60)
    text = subprocess.run(["tesseract", big, "-", "--psm", layout], capture_output=True,
                          text=True, check=True, timeout=120).stdout
    # At this size tesseract takes some colons for semicolons.
    return " ".join(text.replace(";", ":").split())


def words_of(board, scene, line1, line3):
    """The status lines' text, black on white, without the ammunition icons: the scenes
    behind differ from game to game."""
    w, h = 110, line3[1] + 2
    dark = ink(board, scene, (0, 0, w, h))
    dark -= {(x, y) for x, y in dark if x >= AMMO_X and y < max(line1[1], AMMO_Y + 7)}
    rgb = bytearray(b"\xff" * (w * h * 3))
    for x, y in dark:
        rgb[(y * w + x) * 3:(y * w + x) * 3 + 3] = b"\0\0\0"
    return Picture(w, h, bytes(rgb))










def check_inside(cols, x0, x1, what):
    """Ink of a label is whole: some ink, all of it inside the label's columns and none in
    its last column, where a clipped text would end (centred text would be clipped on both
    sides, left-aligned text on the right)."""
    assert cols, f"{what}: no text"
    assert min(cols) >= x0 and max(cols) < x1 - 1, (what, x0, x1, min(cols), max(cols))


def squeeze(text):
    """Text without spaces and case: tesseract reads "Score: 61" as "Score:61" now and
    then, and a button's "OK" as "ok"."""
    return "".join(text.split()).lower()


@functools.lru_cache(maxsize=None)
def tesseract_version():
    """The OCR's version, named with what it read: another version reads otherwise."""
    out = subprocess.run(["tesseract", "--version"], capture_output=True, text=True,
                         timeout=60)
    return (out.stdout or out.stderr).split("\n")[0].strip()


def check_english(words, text, what):
    missing = [w for w in words if squeeze(w) not in squeeze(text)]
    assert not missing, f"{what}: {missing} not read in {text!r} ({tesseract_version()})"


def bar_of(game):
    bx, by = game.board_origin()
    return Picture.grab(game.xvfb, bx, by + BAR_ROWS[0], BOARD_W, BAR_ROWS[1] - BAR_ROWS[0])


def check_bar(bar, name):
    """Every dark pixel of the key-help bar lies inside one label's box."""
    all_cols = ink_columns(bar, BAR_GREY, 0, BOARD_W, 0, bar.height)
    inside = set()
    for label, (x0, x1) in BAR_LABELS.items():
        cols = {c for c in all_cols if x0 <= c < x1}
        check_inside(cols, x0, x1, f"{name} {label}")
        inside |= cols
    assert all_cols <= inside, (name, sorted(all_cols - inside))


def open_menu(game, index, name):
    """Opens the menu bar's menu `index` (0, 1) with a click on its title and grabs it."""
    game.focus()
    x, y, w, h = game.geometry()
    bar_h = h - CLIENT_H
    titles = menu_titles(game)
    tx = titles[index]
    game.click(x + tx, y + bar_h // 2)
    popup = wait_until(lambda: [m for m in game.other_windows()
                                if game.geometry(m)[1] >= y + bar_h - 2], 20,
                       what=f"the {name} to open")[0]
    picture = steady_grab(game, popup, f"the {name}")
    game.key("Escape")
    wait_until(lambda: not game.other_windows(), 20, what=f"the {name} to close")
    return picture


def steady_grab(game, window, what):
    """A window's pixels once they stand: two grabs half a second apart alike."""
    x, y, w, h = game.geometry(window)
    last = None

    def steady():
        nonlocal last
        now = Picture.grab(game.xvfb, x, y, w, h)
        same = last is not None and now.rgb == last.rgb
        last = now
        return now if same else None
    return wait_until(steady, 30, interval=0.5, what=f"{what} to stand still")


def menu_titles(game):
    """The x (window coordinates) of the middle of each menu title, from the ink of the
    menu bar."""
    x, y, w, h = game.geometry()
    bar = Picture.grab(game.xvfb, x, y, w, h - CLIENT_H)
    grey = bar.pixel(w - 2, bar.height // 2)
    cols = sorted(ink_columns(bar, grey, 0, w, 0, bar.height))
    groups = []
    for c in cols:
        if groups and c - groups[-1][-1] <= 6:
            groups[-1].append(c)
        else:
            groups.append([c])
    assert len(groups) == 2, f"menu titles at {groups}"
    return [(g[0] + g[-1]) // 2 for g in groups]


def leaderboard_picture(game):
    """The leaderboard window opened with F9 once its text stands, and its window."""
    game.focus()
    game.key("F9")
    board = leaderboard_window(game)
    x, y, w, h = game.geometry(board)
    before = None

    def steady():
        nonlocal before
        now = Picture.grab(game.xvfb, x, y, w, h)
        same = now.rgb == (before.rgb if before else None)
        before = now
        return now if same and ink_columns(now, scene_back(), 17, 182, 25, 60) else None
    return wait_until(steady, 30, interval=0.3, what="the leaderboard's text"), board


def scene_back():
    """What the leaderboard window shows with no text: scene 0 inside a one-pixel border."""
    scene = scenes()[0]
    w, h = LEADERBOARD_SIZE
    rgb = bytearray(w * h * 3)
    for y in range(1, h - 1):
        rgb[(y * w + 1) * 3:(y * w + w - 1) * 3] = scene.row(y - 1, 0, w - 2)
    return Picture(w, h, bytes(rgb))


def check_leaderboard(picture, name):
    back = scene_back()
    for label, (x0, x1, y0, y1) in LEADERBOARD_LABELS.items():
        check_inside(ink_columns(picture, back, x0, x1, y0, y1), x0, x1, f"{name} {label}")
    # The twenty lines of the table stay above its frame's bottom.
    x0, x1, y0, y1 = LEADERBOARD_LABELS["lblScore"]
    rows = {y for y in range(y0, y1) if ink_columns(picture, back, x0, x1, y, y + 1)}
    assert max(rows) < 324, (name, max(rows))


def titled(game, title):
    """The game's other window whose title (_NET_WM_NAME, as window managers read it) is
    `title`, or None. xdotool reads WM_NAME, which Qt writes in the game's locale: one
    that is not installed garbles a Chinese title there."""
    d = game.xvfb.x
    name, utf8 = d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING")
    for wid in game.other_windows():
        prop = d.create_resource_object("window", wid).get_full_property(name, utf8)
        if prop and bytes(prop.value).decode("utf-8", "replace") == title:
            return wid
    return None


def help_box(game, title, name):
    game.focus()
    game.key("F1")
    try:
        box = wait_until(lambda: titled(game, title), 30, what=f"the help box {title!r}")
    except AssertionError:
        Shot(game.xvfb, os.path.join(ART, f"{name}-no-help-box.png"))
        raise
    picture = steady_grab(game, box, "the help box")
    picture.save(os.path.join(ART, f"{name}-help-box.png"))
    game.focus(box)
    game.key("Return")
    wait_until(lambda: not titled(game, title), 30, what="the help box to close")
    return picture


def button_of(box):
    """The bottom right of a message box, where its one button sits."""
    return crop(box, box.width // 2, box.height - 45, box.width - box.width // 2, 45)


def icon_pixels(picture, x0, y0, x1, y1):
    """Colourful pixels of the rectangle outside long straight lines: the blob of an icon,
    as a button's words are grey and the outline of a default button straight."""
    spots = set()
    for y in range(y0, y1):
        row = picture.row(y, x0, x1)
        for i in range(0, len(row), 3):
            if max(row[i:i + 3]) - min(row[i:i + 3]) > 40:
                spots.add((x0 + i // 3, y))
    rows, cols = {}, {}
    for x, y in spots:
        rows[y] = rows.get(y, 0) + 1
        cols[x] = cols.get(x, 0) + 1
    return {(x, y) for x, y in spots if rows[y] < 20 and cols[x] < 10}


def look(xvfb, name, env, args, language):
    """Everything a player reads in one game, grabbed; the table file is left as it was."""
    game = Game(xvfb, env=env)
    data_path = os.path.join(game.dir, "data.dat")
    table = score_table(TABLE)
    with open(data_path, "wb") as f:
        f.write(table)
    game.start(args=args)
    try:
        wait_moving(game)
        seen = {}
        x, y, w, h = game.geometry()
        Shot(xvfb, os.path.join(ART, name + "-screen.png")).crop(
            x, y, w, h, os.path.join(ART, name + "-window.png"))
        seen["menu bar"] = Picture.grab(xvfb, x, y, w, h - CLIENT_H)
        seen["key-help bar"] = bar_of(game)
        board, status = read_status(game, timeout=120)  # aircraft may cover it a while
        line1, line3 = status.bands[0], status.bands[2]
        # The first line's words end before its ammunition icons.
        words = {x for x, _ in ink(board, status.scene, (0, line1[0], AMMO_X, line1[1]))}
        assert max(words) <= AMMO_X - 3, (name, "status line runs into the icons", max(words))
        text = words_of(board, status.scene, line1, line3)
        seen["status"] = text
        seen["game menu"] = open_menu(game, 0, "game menu")
        seen["help menu"] = open_menu(game, 1, "help menu")
        shown = None if language == "zh" else language  # zh: the game's own texts
        seen["help box"] = help_box(game, game_text("kHelpTitle", shown), name)
        seen["leaderboard"], board_window = leaderboard_picture(game)
        game.click(*leaderboard_close_point(game.geometry(board_window)))
        wait_until(lambda: not game.other_windows(), 30, what="the leaderboard to close")
        game.focus()
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        with open(data_path, "rb") as f:
            assert f.read() == table, f"{name}: the table file changed"
        return seen
    finally:
        game.stop()


def test_every_text_in_the_players_language_and_whole(xvfb):
    looks = {}
    for name, env, args, language in CASES:
        seen = looks[name] = look(xvfb, name, env, args, language)
        check_bar(seen["key-help bar"], name)
        check_leaderboard(seen["leaderboard"], name)
        box = seen["help box"]
        icon = icon_pixels(box, box.width // 2, box.height - 45, box.width, box.height)
        assert len(icon) < 10, f"{name}: the help box's button carries an icon: {sorted(icon)}"
        readable = {part: text_only(picture) for part, picture in seen.items()}
        readable["leaderboard"] = text_only(seen["leaderboard"], scene_back())
        for part in ("menu bar", "key-help bar", "status", "game menu", "help menu",
                     "help box", "leaderboard"):
            # Read twice, as shown and as black text on white: each reading misses
            # something the other gets (coloured labels, greyed items, text over the sea).
            file = f"{name}-{part.replace(' ', '-')}"
            text = ocr(seen[part], file) + " | " + ocr(readable[part], file + "-text")
            button = ""
            if part == "help box":  # its button, read on its own as one line
                button = ocr(button_of(seen[part]), f"{name}-button", layout="7")
                text += " | " + button
            check_english(EITHER.get(part, []), text, f"{name} {part}")
            if language == "en":
                check_english(ENGLISH[part], text, f"{name} {part}")
            else:
                # OCR knows no Chinese: the English words are not there.
                english = [w for w in ENGLISH[part] if len(w) > 3 and squeeze(w) in squeeze(text)]
                assert not english, (f"{name} {part}: English {english} read in {text!r} "
                                     f"({tesseract_version()})")
                assert "ok" not in squeeze(button), (
                    f"{name}: the button reads {button!r} ({tesseract_version()})")
    # The Chinese game looks as under the C locale, the specified one; English alike with
    # --language; the two languages differ.
    for part in ("menu bar", "key-help bar", "game menu", "help menu", "help box",
                 "leaderboard"):
        assert looks["C"][part].rgb == looks["zh_CN"][part].rgb, f"{part}: zh_CN differs from C"
        assert looks["en_US"][part].rgb == looks["C-language-en"][part].rgb, \
            f"{part}: --language en differs from en_US"
        assert looks["C"][part].rgb != looks["en_US"][part].rgb, f"{part}: alike in both"
    # The status text lies over a random scene: its ink is compared, not its pixels.
    status = {name: seen["status"] for name, seen in looks.items()}
    assert alike(status["C"], status["zh_CN"]) > 0.9, alike(status["C"], status["zh_CN"])
    assert alike(status["en_US"], status["C-language-en"]) > 0.9
    assert alike(status["C"], status["en_US"]) < 0.5, alike(status["C"], status["en_US"])


def first_entry_line(picture):
    """The pixels of the table's first line: the place and the name."""
    return crop(picture, 17, 25, 165, 14).rgb


def test_record_typed_in_english_reads_the_same_in_chinese(xvfb):
    english = Game(xvfb, env={"LANG": "en_US.UTF-8"}).start()
    data_path = os.path.join(english.dir, "data.dat")
    try:
        _, status = read_status(english, timeout=120)
        play_until_scored(english, status, timeout=240, art=ART, name="record-points")
        english.focus()
        english.key("ctrl+x")
        question = wait_until(lambda: window_named(english, in_english("kRecordTitle", 1)), 30,
                              what="the question in English")
        Shot(xvfb, os.path.join(ART, "record-question.png"))
        english.focus(question)
        english.key("Return")
        # The name box speaks English in every language.
        name_box = wait_until(lambda: window_named(english, in_english("kNameTitle", 1)), 30,
                              what="the name box")
        english.focus(name_box)
        english.xdotool("type", "--delay", "60", "Ada")
        Shot(xvfb, os.path.join(ART, "record-name.png"))
        x, y, w, h = english.geometry(name_box)
        icon = icon_pixels(Picture.grab(xvfb, x, y, w, h), 0, h - 40, w, h)
        assert len(icon) < 10, f"the name box's buttons carry icons: {sorted(icon)}"
        english.key("Return")
        board = leaderboard_window(english)
        x, y, w, h = english.geometry(board)
        typed = steady_grab(english, board, "the leaderboard with the typed name")
        english.click(*leaderboard_close_point((x, y, w, h)))
        assert english.wait_exit(30) == 0
    finally:
        english.stop()
    with open(data_path, "rb") as f:
        table = f.read()
    name, points, date = entry_of(table, 1)
    assert name == "Ada" and points > 0 and date, (name, points, date)
    english_text = ocr(text_only(typed, scene_back()), "record-english")
    check_english(entry_lines(1, name, points, date, "en"), english_text, "English")

    chinese = Game(xvfb, env={"LANG": "zh_CN.UTF-8"})
    with open(os.path.join(chinese.dir, "data.dat"), "wb") as f:
        f.write(table)
    chinese.start()
    try:
        wait_moving(chinese)
        shown, _ = leaderboard_picture(chinese)
        chinese_text = ocr(text_only(shown, scene_back()), "record-chinese")
        assert first_entry_line(shown) == first_entry_line(typed), "the name reads otherwise"
        check_english([entry_lines(1, name, points, date)[0], str(points), date], chinese_text,
                      "Chinese")
        english_words = [w for w in re.findall(r"[A-Za-z]+", entry_lines(1, "", 0, "", "en")[1])]
        assert not any(w in chinese_text for w in english_words), (
            f"English {english_words} read in the Chinese leaderboard: {chinese_text!r} "
            f"({tesseract_version()})")
        chinese.close_window()
        assert chinese.wait_exit(30) == 0
    finally:
        chinese.stop()
    with open(os.path.join(chinese.dir, "data.dat"), "rb") as f:
        assert f.read() == table, "the Chinese game changed the table"


if __name__ == "__main__":
    run([test_every_text_in_the_players_language_and_whole,
         test_record_typed_in_english_reads_the_same_in_chinese])
