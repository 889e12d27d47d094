# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

""""Save as video…" in the replay window, for real: the game menu opens the save box, which
offers the replay's name in the player's Videos folder; the video is written under a
progress box and ffprobe reads it; Cancel leaves nothing; the replay itself and a folder
that cannot be written get a box that says why."""

import json
import os
import shutil
import subprocess

from harness.layout import game_menu_point
from harness.pixels import Picture
from harness.recorded_play import start_replay
from harness.sources import constant, text
from harness.waits import wait_until
from harness.xserver import Game, artifacts_dir, run

ART = artifacts_dir("save_video")
STORED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays",
                      "creature_record.tvr")
BOX_TITLE = text("kSaveVideoTitle")
BOARD = constant("kBoardSize")
SCALE = constant("kDefaultExportScale")


def box(replay, what):
    """The replay's one window titled as the save box, once it is the only one."""
    def only():
        found = replay.windows(title=BOX_TITLE)
        return found[0] if len(found) == 1 else None
    return wait_until(only, 120, what=what)


def gone(replay, wid, what):
    wait_until(lambda: wid not in replay.windows(title=BOX_TITLE), 600, what=what)


def open_save_box(replay):
    """Chooses "Save as video…" in the game menu: the last item but one, above the line
    before Exit. Gives the save box."""
    replay.focus()
    replay.click(*game_menu_point(replay.geometry()))
    wait_until(replay.other_windows, 30, what="the game menu to open")
    replay.key("Up", "Up", "Return")
    return box(replay, "the save box")


def save_as(replay, path=None):
    """Saves through the save box: to the name it offers, or to `path` typed over it.
    Gives the box that follows (the progress or the failure)."""
    chooser = open_save_box(replay)
    replay.focus(chooser)
    Picture.grab(replay.xvfb, *replay.geometry(chooser)).save(os.path.join(ART, "save-box.png"))
    if path:
        replay.key("ctrl+a")
        replay.xdotool("type", "--delay", "20", path)
    replay.key("Return")
    gone(replay, chooser, "the save box to close")
    return box(replay, "the box that follows the save box")


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams",
                          path], capture_output=True, text=True, check=True, timeout=120)
    return json.loads(out.stdout)["streams"]


def test_the_replay_window_saves_its_game_as_a_video(xvfb):
    game = Game(xvfb)
    videos = os.path.join(game.home, "Videos")
    os.makedirs(videos)
    path = os.path.join(game.dir, "game.tvr")
    shutil.copy(STORED, path)
    replay = start_replay(xvfb, game, path)
    try:
        # Cancelled as it goes (the whole game takes seconds to write): nothing is left in
        # the folder, not even a part.
        progress = save_as(replay)
        replay.focus(progress)
        Picture.grab(xvfb, *replay.geometry(progress)).save(os.path.join(ART, "progress.png"))
        replay.key("Escape")
        gone(replay, progress, "the progress box to close on Cancel")
        # The box may leave the screen a moment before the part it was writing is removed.
        wait_until(lambda: os.listdir(videos) == [], what="the cancelled video's part to go")

        # Saved: the name offered, a VP9 and Opus WebM of the board at the default scale.
        progress = save_as(replay)
        gone(replay, progress, "the video to be written")
        assert os.listdir(videos) == ["game.webm"], os.listdir(videos)
        streams = probe(os.path.join(videos, "game.webm"))
        kinds = sorted((s["codec_type"], s["codec_name"]) for s in streams)
        assert kinds == [("audio", "opus"), ("video", "vp9")], kinds
        video = next(s for s in streams if s["codec_type"] == "video")
        assert (video["width"], video["height"]) == (BOARD[0] * SCALE, BOARD[1] * SCALE), video

        # The replay itself, under another spelling: the save box asks whether to replace
        # it, and the answer yes gets a box that says why not; the replay stays as it was.
        chooser = open_save_box(replay)
        replay.focus(chooser)
        replay.key("ctrl+a")
        replay.xdotool("type", "--delay", "20", os.path.join(game.dir, ".", "game.tvr"))
        replay.key("Return")
        question = wait_until(
            lambda: next((w for w in replay.windows(title=BOX_TITLE) if w != chooser), None), 30,
            what="the question whether to replace the file")
        replay.focus(question)
        replay.key("y")
        gone(replay, chooser, "the save box to close")
        failed = box(replay, "the box that says why the replay is not written over")
        Picture.grab(xvfb, *replay.geometry(failed)).save(os.path.join(ART, "itself.png"))
        replay.focus(failed)
        replay.key("Return")
        gone(replay, failed, "the box about the replay itself to close")
        with open(path, "rb") as f, open(STORED, "rb") as g:
            assert f.read() == g.read()
        assert sorted(os.listdir(game.dir)).count("game.tvr") == 1

        # A folder no one may write in: a box says why, and the replay's window stays.
        failed = save_as(replay, "/sys/game.webm")
        Picture.grab(xvfb, *replay.geometry(failed)).save(os.path.join(ART, "failed.png"))
        replay.focus(failed)
        replay.key("Return")
        gone(replay, failed, "the failure box to close")
        assert not os.path.exists("/sys/game.webm")
        replay.close_window()
        assert replay.wait_exit(30) == 0
    finally:
        replay.stop()


if __name__ == "__main__":
    run([test_the_replay_window_saves_its_game_as_a_video])
