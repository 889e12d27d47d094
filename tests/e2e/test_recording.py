"""Every game played in the real window is recorded beside data.dat, and plays again the
same under --verify; a game whose replay cannot be written plays on and saves as before; a
game played with --no-record writes no replay and keeps its leaderboard."""

import glob
import os
import re
import shutil
import subprocess

from harness.waits import wait_frames, wait_moving, wait_until
from harness.xserver import Game, run


def replays(game):
    return sorted(glob.glob(os.path.join(game.dir, "replays", "*.tvr")))


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def verify(game, path):
    env = {k: v for k, v in game.env.items() if k != "DISPLAY"}  # it needs no display
    return subprocess.run([game.exe, "--verify", path], cwd=game.dir, env=env,
                          capture_output=True, text=True, timeout=120)


def test_a_game_in_the_window_is_recorded_and_verifies(xvfb):
    game = Game(xvfb, seed=7).start()
    try:
        wait_moving(game, what="the game to play")
        # The first checkpoint is written within about a second of play.
        wait_until(lambda: replays(game) and os.path.getsize(replays(game)[0]) > 0, 30,
                   what="the replay to be written")
        game.key_down("Right")
        wait_until(lambda: any(" k R 1" in l for l in lines_of(replays(game)[0])), 30,
                   what="the held arrow on the tape")
        game.key_up("Right")
        for key in ("F3", "F3", "F5"):
            game.key(key)
        # No charge dropped: the score stays 0 and the way out asks nothing.
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
    finally:
        game.stop()

    files = replays(game)
    assert len(files) == 1, files
    lines = lines_of(files[0])
    assert lines[0] == "torvane-replay 1" and lines[1].startswith("rules "), lines[:2]
    commands = [l.split()[2] for l in lines if re.match(r"^\d+ c ", l)]
    assert commands.count("pause") == 2 and "scene" in commands and commands[-1] == "exit", commands
    assert re.match(r"^\d+ end [0-9a-f]{16} 0 ", lines[-1]), lines[-1]

    r = verify(game, files[0])
    assert r.returncode == 0, (r.returncode, r.stdout, r.stderr)
    m = re.fullmatch(r"frames=(\d+) score=0 strength=\d+ hash=[0-9a-f]{16}\n", r.stdout)
    assert m and int(m.group(1)) > 32, r.stdout
    assert r.stderr == "", r.stderr

    # Another start with the same seed is dealt the same game: the same seeds, in order.
    seeds = [l.split()[2] for l in lines if " s " in l][:3]
    again = Game(xvfb, seed=7).start()
    try:
        wait_until(lambda: replays(again) and len(
            [l for l in lines_of(replays(again)[0]) if " s " in l]) >= 3, 60,
            what="the second game's first seeds")
        assert [l.split()[2] for l in lines_of(replays(again)[0]) if " s " in l][:3] == seeds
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
    assert os.path.getsize(os.path.join(game.dir, "data.dat")) == 540
    assert os.path.isfile(os.path.join(game.dir, "replays"))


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
    assert os.path.getsize(os.path.join(game.dir, "data.dat")) == 540
    assert os.listdir(kept) == ["creature_record.tvr"], os.listdir(kept)


if __name__ == "__main__":
    run([
        test_a_game_in_the_window_is_recorded_and_verifies,
        test_a_game_whose_replay_cannot_be_written_plays_on_and_saves,
        test_a_game_played_with_no_record_writes_no_replay_and_keeps_the_leaderboard,
    ])
