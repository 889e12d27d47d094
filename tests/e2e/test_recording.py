# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every game played in the real window is recorded beside data.dat, and plays again the
same under --verify; a game whose replay cannot be written plays on and saves as before; a
game played with --no-record writes no replay and keeps its leaderboard."""

import os
import re
import shutil
import subprocess
import tempfile

from harness.recorded_play import replays_of, start_replay, tape_events, verify
from harness.sources import key_letter
from harness.score_file import TABLE_BYTES
from harness.waits import wait_frames, wait_moving, wait_until
from harness.xserver import Game, run


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def test_a_game_in_the_window_is_recorded_and_verifies(xvfb):
    game = Game(xvfb).start()
    try:
        wait_moving(game, what="the game to play")
        # The first checkpoint is written within about a second of play.
        wait_until(lambda: replays_of(game) and os.path.getsize(replays_of(game)[0]) > 0, 30,
                   what="the replay to be written")
        game.key_down("Right")
        held = [key_letter("Right"), "1"]
        wait_until(lambda: any(e[1:] == held for e in tape_events(lines_of(replays_of(game)[0]),
                                                                  "KeyChange")), 30,
                   what="the held arrow on the tape")
        game.key_up("Right")
        for key in ("F3", "F3", "F5"):
            game.key(key)
        # No charge dropped: the score stays 0 and the way out asks nothing.
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
    finally:
        game.stop()

    files = replays_of(game)
    assert len(files) == 1, files
    lines = lines_of(files[0])
    assert lines[0] == "torvane-replay 1" and lines[1].startswith("rules "), lines[:2]
    commands = [e[1] for e in tape_events(lines, "Command")]
    assert commands.count("pause") == 2 and "scene" in commands and commands[-1] == "exit", commands
    assert re.match(r"^\d+ end [0-9a-f]{16} 0 ", lines[-1]), lines[-1]

    status, out, err = verify(game, files[0])
    assert status == 0, (status, out, err)
    m = re.fullmatch(r"frames=(\d+) score=0 strength=\d+ hash=[0-9a-f]{16}\n", out)
    assert m and int(m.group(1)) > 32, out
    assert err == "", err

    # Another start with the same seed is dealt the same game: the same seeds, in order.
    def first_seeds(lines):
        return [e[1] for e in tape_events(lines, "Seed")][:3]

    seeds = first_seeds(lines)
    again = Game(xvfb).start()
    try:
        wait_until(lambda: replays_of(again) and len(
            first_seeds(lines_of(replays_of(again)[0]))) >= 3, 60,
            what="the second game's first seeds")
        assert first_seeds(lines_of(replays_of(again)[0])) == seeds
    finally:
        again.stop()


def test_a_game_whose_replay_cannot_be_written_plays_on_and_saves(xvfb):
    game = Game(xvfb)
    with open(os.path.join(game.dir, "replays"), "w") as f:
        f.write("a file where the folder would go\n")
    game.start()
    try:
        wait_moving(game, what="the game to play")
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
    finally:
        game.stop()
    assert os.path.getsize(os.path.join(game.dir, "data.dat")) == TABLE_BYTES
    assert os.path.isfile(os.path.join(game.dir, "replays"))


STORED_GAME = os.path.join(os.path.dirname(__file__), "..", "replays", "quick_exit.tvr")


def answer_of(game, *args):
    """The game's answer to a command line of bytes; a program that hangs fails the check
    at the generous time-out instead of holding the suite."""
    try:
        return subprocess.run([os.fsencode(game.exe), *args], cwd=game.dir, env=game.env,
                              capture_output=True, timeout=60)
    except subprocess.TimeoutExpired as e:
        raise AssertionError(f"no answer from {args}: the game waits on what it was given") from e


def test_a_pipe_is_refused_at_once_and_a_replay_opens_whatever_its_name(xvfb):
    game = Game(xvfb)
    pipe = os.path.join(game.dir, "pipe.tvr")
    os.mkfifo(pipe)
    for option in (b"--verify", b"--replay"):
        r = answer_of(game, option, os.fsencode(pipe))
        assert r.returncode == 2, (option, r)
        assert r.stderr == b"torvane: " + os.fsencode(pipe) + b": it is a pipe, not a file\n", r
        assert r.stdout == b"", r

    # Linux takes any bytes but "/" and NUL in a name: none of these is UTF-8.
    with open(STORED_GAME, "rb") as f:
        stored = f.read()
    good = os.path.join(os.fsencode(game.dir), b"quick exit \xff\xfe.tvr")
    with open(good, "wb") as f:
        f.write(stored)
    r = answer_of(game, b"--verify", good)
    assert r.returncode == 0, r
    assert re.fullmatch(rb"frames=73 score=0 strength=20 hash=[0-9a-f]{16}\n", r.stdout), r
    cut = os.path.join(os.fsencode(game.dir), b"cut \xe4\xb8.tvr")
    with open(cut, "wb") as f:
        f.write(stored[:stored.rindex(b"\n", 0, len(stored) // 2) + 1])
    r = answer_of(game, b"--replay", cut)
    assert r.returncode == 2, r
    assert r.stderr == b"torvane: " + cut + b": the file is cut off: it has no end line\n", r
    assert not os.path.exists(os.path.join(game.dir, "data.dat"))


def test_a_copy_in_a_folder_named_in_no_utf8_keeps_its_table_and_games_beside_itself(xvfb):
    top = tempfile.mkdtemp(prefix="torvane-e2e-")
    try:
        workdir = os.path.join(top, os.fsdecode(b"game \xff\xfe"))
        os.makedirs(workdir)
        game = Game(xvfb, workdir=workdir).start()
        try:
            wait_moving(game, what="the game to play")
            game.key("ctrl+x")
            assert game.wait_exit(30) == 0
        finally:
            game.stop()
        assert os.path.getsize(os.path.join(game.dir, "data.dat")) == TABLE_BYTES
        assert len(replays_of(game)) == 1, os.listdir(game.dir)
        kept_per_user = [name for _, _, names in os.walk(game.home) for name in names]
        assert kept_per_user == [], kept_per_user
        # The last game is found where it was kept.
        replay = start_replay(xvfb, game, "last")
        replay.stop()
    finally:
        shutil.rmtree(top, ignore_errors=True)


def test_a_game_played_with_no_record_writes_no_replay_and_keeps_the_leaderboard(xvfb):
    game = Game(xvfb)
    kept = os.path.join(game.dir, "replays")
    os.makedirs(kept)
    stored = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays",
                          "creature_record.tvr")
    shutil.copy(stored, kept)
    game.start(args=["--no-record"])
    try:
        # More frames than a recording holds before its first write.
        wait_frames(game, 40)
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
    finally:
        game.stop()
    assert os.path.getsize(os.path.join(game.dir, "data.dat")) == TABLE_BYTES
    assert os.listdir(kept) == ["creature_record.tvr"], os.listdir(kept)


if __name__ == "__main__":
    run([
        test_a_game_in_the_window_is_recorded_and_verifies,
        test_a_game_whose_replay_cannot_be_written_plays_on_and_saves,
        test_a_pipe_is_refused_at_once_and_a_replay_opens_whatever_its_name,
        test_a_copy_in_a_folder_named_in_no_utf8_keeps_its_table_and_games_beside_itself,
        test_a_game_played_with_no_record_writes_no_replay_and_keeps_the_leaderboard,
    ])
