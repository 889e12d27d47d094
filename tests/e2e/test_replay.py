# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Replays for real: a game played in the window from a fixed seed and its replay shown in
the window end on the same board, pixel for pixel, whatever keys are pressed meanwhile, and
--verify prints its score; a replay says so in its title, holds its last frame, runs beside
a game and never touches data.dat; the leaderboard opens a record's game in a window of its
own; a bad file gets one clear line."""

import os
import re
import shutil
import time
import urllib.parse

from harness.autoplay import leaderboard_window, message_boxes
from harness.layout import LEADERBOARD_LABELS
from harness.recorded_play import (REPLAY_TITLE_ZH, answer_record, hunt, replays_of,
                                   start_replay, summon_creature, verify)
from harness.sources import filled, key_line_end, text
from harness.pixels import Picture, grab_board
from harness.score_file import entry_of, score_table
from harness.status_text import read_status
from harness.waits import wait_still, wait_until
from harness.xserver import Game, artifacts_dir, run, window_named

ART = artifacts_dir("replay")
STORED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays")
STORED_RECORD = os.path.join(STORED, "creature_record.tvr")
STATS = re.compile(r"replay stats: (\d+) frames, wall ([\d.]+) s, ([\d.]+) frames/s, "
                   r"cpu ([\d.]+) ms/frame")


def holds(replay, board):
    """True when the replay, still running, shows `board` once it has handled a key held
    through its repeats: time in which a replay that went on would have drawn frames. The
    key is E, the creature's, which steers nothing in a replay (the arrows and Space seek
    and pause it)."""
    replay.hold_until_repeated("e")
    replay.answer_ping()
    return replay.alive() and grab_board(replay).rgb == board.rgb


# --- tests ------------------------------------------------------------------------------

def test_recorded_equals_replayed_pixel_for_pixel_whatever_keys_are_pressed(xvfb):
    game = Game(xvfb).start()
    try:
        _, status = read_status(game)
        summon_creature(game)
        # Charges dropped while swinging: the game-over box, if the bombs get that far,
        # is closed and play goes on.
        deadline = time.monotonic() + 8
        game.key_down("space")
        game.key_down("Right")
        while time.monotonic() < deadline and not message_boxes(game):
            time.sleep(0.1)
        game.key_up("Right")
        game.key_up("space")
        if message_boxes(game):
            hunt(game, status, False, True)
        game.focus()
        game.key("F3")
        live = wait_still(game, 0.5, 30, what="the paused board")
        live.save(os.path.join(ART, "live-paused.png"))
        # Leaving asks for a name only where the score earns a place.
        game.key("ctrl+x")
        asked = wait_until(lambda: not game.alive() or window_named(
            game, filled(text("kRecordTitle"), 1)), 30, what="the end or the question")
        points = 0
        if game.alive():
            answer_record(game, asked, "Eve")
            points = entry_of(open(os.path.join(game.dir, "data.dat"), "rb").read(), 1)[1]
        assert game.wait_exit(60) == 0
    finally:
        game.stop()

    [path] = replays_of(game)
    status, out, err = verify(game, path)
    assert status == 0, (out, err)
    frames, score = map(int, re.match(r"frames=(\d+) score=(-?\d+) ", out).groups())
    assert score == points, (out, points)

    data_before = open(os.path.join(game.dir, "data.dat"), "rb").read()
    replay = start_replay(xvfb, game, path, "--replay-speed", "2")
    try:
        assert replay.windows(title=REPLAY_TITLE_ZH), "the title does not say replay"
        # The game's keys steer nothing: the replay ends on the recorded board all the same,
        # whatever an arrow or Space did to where it stood.
        replay.focus()
        replay.key_down("Left")
        replay.key("space", "e", "space")
        replay.key_up("Left")
        wait_until(lambda: grab_board(replay).rgb == live.rgb, 120, interval=0.2,
                   what="the replay to end on the recorded board")
        grab_board(replay).save(os.path.join(ART, "replay-end.png"))
        assert holds(replay, live), "the replay did not hold its last frame"
        assert not message_boxes(replay), "a box of the game's end came up in the replay"
        replay.close_window()
        assert replay.wait_exit(30) == 0
    finally:
        replay.stop()
    assert open(os.path.join(game.dir, "data.dat"), "rb").read() == data_before
    assert replays_of(game) == [path], "the replay recorded itself"

    # The timedemo: the same frames, as fast as they go, and what they cost.
    demo = start_replay(xvfb, game, path, "--replay-speed", "max", "--frame-stats")
    try:
        line = wait_until(lambda: STATS.search(open(demo.log).read()), 120,
                          what="the timedemo's line")
        print("  " + line.group(0), flush=True)
        assert int(line.group(1)) == frames, (line.group(0), frames)
        assert grab_board(demo).rgb == live.rgb, "the timedemo ended elsewhere"
    finally:
        demo.stop()


def test_f3_holds_a_replay_which_runs_beside_a_game_and_never_touches_data_dat(xvfb):
    game = Game(xvfb)
    table = score_table([("Zed", 5, "1 Dec 2026")])
    data = os.path.join(game.dir, "data.dat")
    open(data, "wb").write(table)
    kept = os.path.join(game.dir, "replays")
    os.makedirs(kept)
    # Under a name the game gives: "last" is the newest of the game's own games.
    shutil.copy(STORED_RECORD, os.path.join(kept, "20261213-120000-000.tvr"))
    replay = start_replay(xvfb, game, "last")
    beside = None
    try:
        # F3 holds the replay where it is, and lets it go on.
        replay.focus()
        replay.key("F3")
        held = wait_still(replay, 0.5, 30, what="the held replay")
        assert holds(replay, held), "F3 did not hold the replay"
        replay.key("F3")
        wait_until(lambda: grab_board(replay).rgb != held.rgb, 30, what="the replay to go on")
        assert open(data, "rb").read() == table and os.listdir(kept) == ["20261213-120000-000.tvr"]
        # A game starts while a replay runs, and a replay starts beside a game.
        game.start()
        beside = start_replay(xvfb, game, STORED_RECORD)
        assert game.alive() and replay.alive() and beside.alive()
    finally:
        for proc in (beside, replay, game):
            if proc:
                proc.stop()
    assert open(data, "rb").read() == table


def test_watch_this_game_in_the_leaderboard_opens_the_records_game(xvfb):
    record = [line for line in open(STORED_RECORD, encoding="utf-8")
              if re.match(r"\d+ r ", line)][0].split()
    points, date, name = int(record[3]), urllib.parse.unquote(record[4]), record[5]
    game = Game(xvfb)
    open(os.path.join(game.dir, "data.dat"), "wb").write(
        score_table([(name, points, date), ("Nobody", 3, "1 Dec 2026")]))
    os.makedirs(os.path.join(game.dir, "replays"))
    shutil.copy(STORED_RECORD, os.path.join(game.dir, "replays"))
    game.start()
    try:
        game.key("F9")
        board = leaderboard_window(game)
        x, y, _, _ = game.geometry(board)
        y += LEADERBOARD_LABELS["lblScore"][2]  # the score text's top
        def menus():
            return [w for w in game.other_windows() if w != board]

        # The second entry has no game kept: its menu holds only "Compete online…", the
        # first's has "Watch this game" above it.
        line = 13  # pixels a line of the score text takes, near enough for its middle
        game.xdotool("mousemove", "--sync", str(x + 40), str(y + 2 * line + line // 2))
        game.xdotool("click", "3")
        bare = wait_until(menus, 30, what="the menu of an entry without a game")
        bare_height = game.geometry(bare[0])[3]
        Picture.grab(xvfb, *game.geometry(bare[0])).save(os.path.join(ART, "bare-menu.png"))
        game.key("Escape")
        wait_until(lambda: not menus(), 30, what="that menu to close")
        game.xdotool("mousemove", "--sync", str(x + 40), str(y + line + line // 2))
        game.xdotool("click", "3")
        menu = wait_until(menus, 30, what="the entry's menu")
        Picture.grab(xvfb, *game.geometry(menu[0])).save(os.path.join(ART, "entry-menu.png"))
        assert game.geometry(menu[0])[3] > bare_height, "no item more for an entry with a game"
        game.key("Down", "Return")
        found = wait_until(lambda: game.xdotool("search", "--onlyvisible", "--name",
                                                "^" + REPLAY_TITLE_ZH + "$",
                                                check=False).stdout.split(), 60,
                           what="the replay's window")
        pid = int(game.xdotool("getwindowpid", found[0]).stdout)
        assert pid != game.proc.pid
        os.kill(pid, 15)
    finally:
        game.stop()


def test_a_bad_replay_gets_one_clear_line_and_a_changed_one_names_its_frame(xvfb):
    game = Game(xvfb)
    text = open(STORED_RECORD, encoding="utf-8").read()
    cut = os.path.join(game.dir, "cut.tvr")
    open(cut, "w", encoding="utf-8").write(text[:len(text) // 2])
    none = os.path.join(game.dir, "none.tvr")
    # (arguments, what the line names, lines): a mistyped option also points to --help.
    for args, names, count in [(["--replay", cut], f"torvane: {cut}: line ", 1),
                               (["--replay", none], f"torvane: {none}: ", 1),
                               (["--replay", "last"], "torvane: ", 1),
                               (["--replay", cut, "--replay-speed", "3"], "'3'", 2)]:
        r = game.answer(*args)
        assert r.returncode == 2 and not r.stdout, (args, r)
        lines = r.stderr.splitlines()
        assert len(lines) == count and names in lines[0], (args, r.stderr)
        assert lines[0].startswith("torvane: ") or count == 2, (args, r.stderr)
    assert not os.path.exists(os.path.join(game.dir, "data.dat"))

    # One key answer changed: --verify names the frame where the game goes another way.
    lines = text.splitlines(keepends=True)
    right = key_line_end("Right", True)
    k = next(i for i, line in enumerate(lines) if re.fullmatch(rf"\d+{re.escape(right)}\n", line))
    frame = int(lines[k].split()[0])
    lines[k] = f"{frame}{key_line_end('Left', True)}\n"
    changed = os.path.join(game.dir, "changed.tvr")
    open(changed, "w", encoding="utf-8").write("".join(lines))
    status, out, err = verify(game, changed)
    assert status == 1, (out, err)
    named = int(re.search(r"frame (\d+) differs", err).group(1))
    assert frame <= named <= frame + 64, (frame, err)


def changed_copy(game, source, name, change):
    """A copy of the replay `source` in the game's folder with its lines changed."""
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines(keepends=True)
    change(lines)
    path = os.path.join(game.dir, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(lines))
    return path


def test_the_leaderboard_entry_on_a_tape_is_the_one_its_game_made(xvfb):
    """The entry a replay holds is checked against the one the replayed game wrote: forged,
    added or removed, it is a difference at the game's end."""
    game = Game(xvfb)
    quick = os.path.join(STORED, "quick_exit.tvr")
    scripted = os.path.join(STORED, "..", "replay", "scripted_game.tvr")
    for stored in (STORED_RECORD, quick, scripted):
        assert verify(game, stored)[0] == 0, stored

    def entry(lines):
        return next(i for i, line in enumerate(lines) if " r " in line)

    def forge(lines):
        lines[entry(lines)] = "3158 r 1 1762 13%20Dec%202026 Mallory\n"

    def remove(lines):
        del lines[entry(lines)]

    def add(lines):
        lines.insert(len(lines) - 1, "73 r 1 5 2026/1/1 Mallory\n")

    ann = "Ann (place 1, 1762 points, 13 Dec 2026)"
    cases = [(STORED_RECORD, forge, "frame 3158 differs: the leaderboard entry made is "
              f"Mallory (place 1, 1762 points, 13 Dec 2026) recorded, {ann} replayed"),
             (STORED_RECORD, remove, f"frame 3158 differs: the leaderboard entry made is "
              f"none recorded, {ann} replayed"),
             (quick, add, "frame 73 differs: the leaderboard entry made is "
              "Mallory (place 1, 5 points, 2026/1/1) recorded, none replayed")]
    for source, change, says in cases:
        path = changed_copy(game, source, f"{change.__name__}.tvr", change)
        status, out, err = verify(game, path)
        assert (status, err) == (1, f"torvane: {path}: {says}\n"), (change.__name__, out, err)


def test_a_tape_that_goes_on_after_its_game_ended_is_refused_alike_by_every_reader(xvfb):
    game = Game(xvfb)

    def exit_after_the_close(lines):
        close = next(i for i, line in enumerate(lines) if " c leaderboard-close " in line)
        lines.insert(close + 1, "3158 c exit 0\n")

    damaged = changed_copy(game, STORED_RECORD, "damaged.tvr", exit_after_the_close)
    line = (f"torvane: {damaged}: the replay is damaged at frame 3158: the game ended here; "
            "the tape goes on with a command\n")
    picture, video = (os.path.join(game.dir, name) for name in ("damaged.png", "damaged.webm"))
    for args in (["--verify", damaged], ["--thumbnail", damaged, picture, "64"],
                 ["--export", damaged, video], ["--replay", damaged], [damaged]):
        # The replay's window never opens: the program ends with the line.
        r = game.answer(*args)
        assert (r.returncode, r.stdout, r.stderr) == (2, "", line), (args, r)
    assert not os.path.exists(picture) and not os.path.exists(video)
    assert not os.path.exists(os.path.join(game.dir, "data.dat"))


if __name__ == "__main__":
    run([test_recorded_equals_replayed_pixel_for_pixel_whatever_keys_are_pressed,
         test_f3_holds_a_replay_which_runs_beside_a_game_and_never_touches_data_dat,
         test_watch_this_game_in_the_leaderboard_opens_the_records_game,
         test_a_bad_replay_gets_one_clear_line_and_a_changed_one_names_its_frame,
         test_the_leaderboard_entry_on_a_tape_is_the_one_its_game_made,
         test_a_tape_that_goes_on_after_its_game_ended_is_refused_alike_by_every_reader])
