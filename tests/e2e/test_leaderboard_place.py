# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where a copy of the game keeps its leaderboard, judged from the files on disk: a copy
that is not installed keeps its own data.dat beside the program while it may write there,
and never plays with the table another copy keeps in the player's data directory; where it
may not write there, it plays on from the player's own table. (The installed game keeps
the player's table: test_install.py and tests/package/test_deb.py.)"""

import contextlib
import os
import pwd
import shutil

from harness.autoplay import leaderboard_window
from harness.score_file import entry_of, score_table
from test_leaderboard import close_leaderboard_and_read_table, enter_a_record, read_file
from harness.xserver import Game, run

# What the installed game left in the player's data directory: one entry, which any
# submarine's points beat.
PER_USER_TABLE = score_table([("Installed", 20, "2026/1/1")])
BESIDE_TABLE = score_table([("Beside", 30, "2026/1/2")])


def per_user_file(game):
    return os.path.join(game.home, ".local/share/torvane/data.dat")


def beside_file(game):
    return os.path.join(os.path.dirname(game.exe), "data.dat")


def give_player(game, data):
    """Writes `data` to the player's own table, owned by the player, as a game the player
    ran before left it."""
    path = per_user_file(game)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    if game.user:
        account = pwd.getpwnam(game.user)
        d = path
        while d != game.home:
            os.chown(d, account.pw_uid, account.pw_gid)
            d = os.path.dirname(d)


@contextlib.contextmanager
def unwritable_copy(xvfb, beside=None):
    """A copy, not started, whose program lies in a folder that the ordinary user who
    plays it cannot write, with `beside` as data.dat there if given: the user `nobody`
    where the tests run as root, else the tester with the folder made read-only."""
    game = Game(xvfb, user="nobody" if os.geteuid() == 0 else None, copy_waves=False)
    folder = os.path.join(game.dir, "read-only")
    os.mkdir(folder)
    shutil.copy2(game.exe, folder)
    game.exe = os.path.join(folder, "torvane")
    if beside is not None:
        with open(beside_file(game), "wb") as f:
            f.write(beside)
    os.chmod(folder, 0o555)
    try:
        yield game
    finally:
        game.stop()
        os.chmod(folder, 0o755)


def play_a_record(game, name, table_path, before):
    """Plays `game` to a record, leaves with Ctrl+X and types `name`; returns the table
    saved at `table_path` on the close, which held `before` until then."""
    enter_a_record(game.xvfb, lambda g: g.key("ctrl+x"), name, name, game=game)
    data = close_leaderboard_and_read_table(game, leaderboard_window(game), table_path, before)
    entry = entry_of(data, 1)
    assert entry[0] == name and entry[1] > 20, entry
    return data


def test_an_unpacked_copy_keeps_its_record_beside_itself(xvfb):
    game = Game(xvfb)
    give_player(game, PER_USER_TABLE)
    try:
        # Its first run makes its own empty table, and the record goes there.
        data = play_a_record(game, "Unpacked", beside_file(game), b"")
        assert entry_of(data, 2) == ("", 0, "")
        assert read_file(per_user_file(game)) == PER_USER_TABLE, "the player's table changed"
    finally:
        game.stop()


def test_a_copy_in_a_folder_it_cannot_write_plays_on_from_the_players_table(xvfb):
    with unwritable_copy(xvfb) as game:
        give_player(game, PER_USER_TABLE)
        data = play_a_record(game, "Nobody", per_user_file(game), PER_USER_TABLE)
        assert entry_of(data, 2) == entry_of(PER_USER_TABLE, 1)
        assert read_file(beside_file(game)) is None, "written beside the program"


def test_a_copy_in_a_folder_it_cannot_write_starts_from_the_table_there(xvfb):
    with unwritable_copy(xvfb, beside=BESIDE_TABLE) as game:
        game.start()
        game.key("ctrl+x")  # no points, no record: saved and ended
        assert game.wait_exit(30) == 0
        assert read_file(per_user_file(game)) == BESIDE_TABLE
        assert read_file(beside_file(game)) == BESIDE_TABLE


if __name__ == "__main__":
    run([test_a_copy_in_a_folder_it_cannot_write_starts_from_the_table_there,
         test_an_unpacked_copy_keeps_its_record_beside_itself,
         test_a_copy_in_a_folder_it_cannot_write_plays_on_from_the_players_table])
