# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The picture file managers show for a replay (`torvane --thumbnail IN OUT SIZE`): the last
board the replay's window shows, pixel for pixel at the board's size and reduced sharply
below it, written in a sandbox as GNOME runs thumbnailers (read-only root, no display, no
network, no home, only the picture's folder writable) and leaving nothing anywhere but the
picture: no runtime folder, per-user data, lock, bus, sound server or font cache touched."""

import os
import re
import shutil
import socket
import subprocess
import tempfile
import time

from harness.pixels import BOARD_H, BOARD_W, Picture, grab_board
from harness.recorded_play import REPLAY_TITLE_ZH
from harness.waits import wait_until
from harness.xserver import Game, artifacts_dir, run

ART = artifacts_dir("thumbnail")
RECORD = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                      "replays", "creature_record.tvr"))
PROGRAM = os.path.abspath(os.environ["TORVANE_BIN"])
STATS = re.compile(r"replay stats: (\d+) frames")


def _sandbox_runs():
    """True when bubblewrap is installed and may sandbox here: it needs user namespaces,
    which a container may refuse. Tried once with the sandbox's settings and a command
    that does nothing."""
    if not shutil.which("bwrap"):
        print("  no bwrap: the thumbnailer runs with env -i", flush=True)
        return False
    r = subprocess.run(["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc",
                        "--unshare-all", "--die-with-parent", "true"],
                       capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        print(f"  bwrap cannot sandbox here ({r.stderr.strip()}): the thumbnailer runs "
              "with env -i", flush=True)
        return False
    print("  the thumbnailer runs under bwrap", flush=True)
    return True


BWRAP = _sandbox_runs()


def _bound_back():
    """(bwrap's arguments, top folders) that bind the program's and the replay's folders
    back into the sandbox where they lie under /tmp (a tree checked out there), which the
    picture's folder hides. Their mount points are bwrap's, made in the picture's folder
    under those top folders; nothing the thumbnailer writes."""
    arguments, tops = [], set()
    for path in (os.path.dirname(PROGRAM), os.path.dirname(RECORD)):
        real = os.path.realpath(path)
        if real.startswith("/tmp/"):
            arguments += ["--ro-bind", real, real]
            tops.add(real.split("/")[2])
    return arguments, tops


def thumbnail(size, env=None, font_config=True):
    """(picture, seconds) of the replay's thumbnail at `size`, written as GNOME runs a
    thumbnailer: under bubblewrap with the root read-only, no network, an environment of
    `env` only and the picture's folder, private to its owner, as the only place to write,
    seen as /tmp. Without bubblewrap: only the environment. The folder must hold nothing
    but the picture afterwards. Without `font_config`, fontconfig finds no configuration:
    /etc/fonts is hidden (without bubblewrap, FONTCONFIG_FILE names an empty one)."""
    env = dict(env or {})
    hide_fonts = []
    if not font_config:
        if BWRAP:
            hide_fonts = ["--tmpfs", "/etc/fonts"]
        else:
            empty = os.path.join(ART, "empty-fonts.conf")
            with open(empty, "w", encoding="utf-8") as f:
                f.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n")
            env["FONTCONFIG_FILE"] = empty
    bound_back, tops = _bound_back() if BWRAP else ([], set())
    folder = tempfile.mkdtemp(prefix="torvane-thumbnail-")
    os.chmod(folder, 0o700)
    try:
        inside = "/tmp" if BWRAP else folder
        command = [PROGRAM, "--thumbnail", RECORD, os.path.join(inside, "out.png"), str(size)]
        if BWRAP:
            command = ["bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc",
                       "--bind", folder, "/tmp", *bound_back, *hide_fonts, "--unshare-all",
                       "--die-with-parent",
                       "--clearenv", "--chdir", "/",
                       *[a for k, v in env.items() for a in ("--setenv", k, v)], *command]
        started = time.monotonic()
        r = subprocess.run(command, env=env, cwd=folder, capture_output=True, text=True,
                           timeout=120)
        took = time.monotonic() - started
        # Fontconfig itself says when it finds no configuration; the program says nothing.
        said = [line for line in r.stderr.splitlines()
                if font_config or not line.startswith("Fontconfig error: ")]
        assert (r.returncode, r.stdout, said) == (0, "", []), r
        left = [name for name in os.listdir(folder) if name not in tops]
        assert left == ["out.png"], ("left in the picture's folder", left)
        shutil.copy(os.path.join(folder, "out.png"), os.path.join(ART, f"thumbnail-{size}.png"))
        return Picture.load(os.path.join(folder, "out.png")), took
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def window_last_board(xvfb):
    """The replay's last board as its window shows it, played as fast as it goes."""
    game = Game(xvfb, seed=None)
    replay = Game(xvfb, workdir=game.dir, env=game.env, copy_waves=False, seed=None)
    replay.start(wait_window=False, args=["--replay", RECORD, "--replay-speed", "max",
                                          "--frame-stats"])
    try:
        replay.wid = wait_until(lambda: (replay.windows(title=REPLAY_TITLE_ZH) or [None])[0],
                                60, what="the replay's window")
        stats = wait_until(lambda: STATS.search(open(replay.log).read()), 120,
                           what="the replay's end")
        return grab_board(replay), int(stats.group(1))
    finally:
        replay.stop()


def half(board):
    """The board reduced to half its size by the mean of each square of four pixels."""
    w, h = board.width // 2, board.height // 2
    rgb = bytearray(w * h * 3)
    for y in range(h):
        for x in range(w):
            for c in range(3):
                rgb[(y * w + x) * 3 + c] = sum(
                    board.rgb[((2 * y + j) * board.width + 2 * x + i) * 3 + c]
                    for j in (0, 1) for i in (0, 1)) // 4
    return Picture(w, h, rgb)


# --- tests ------------------------------------------------------------------------------

def test_the_thumbnail_is_the_last_board_the_window_shows_written_in_a_sandbox(xvfb):
    board, frames = window_last_board(xvfb)
    board.save(os.path.join(ART, "window-last-board.png"))
    # GNOME hands on the session's runtime folder, which the sandbox does not hold.
    for size, env in ((BOARD_W, {}), (1024, {"XDG_RUNTIME_DIR": "/run/user/4242"})):
        picture, took = thumbnail(size, env)
        assert (picture.width, picture.height) == (BOARD_W, BOARD_H), (size, picture.width)
        assert picture.rgb == board.rgb, f"the thumbnail at {size} is not the last board"
        print(f"  thumbnail at {size} of a game of {frames} frames, "
              f"{'under bwrap' if BWRAP else 'with env -i'}: {took:.2f} s", flush=True)
    # The board's font is loaded from its file: with no fontconfig configuration to name
    # it, the picture is the same.
    picture, _ = thumbnail(BOARD_W, font_config=False)
    assert picture.rgb == board.rgb, "without a fontconfig configuration the board differs"
    # At half the size, each pixel blends its square of four (within the rounding of two
    # steps of 8-bit weights).
    picture, _ = thumbnail(BOARD_W // 2)
    expected = half(board)
    assert (picture.width, picture.height) == (expected.width, expected.height)
    worst = max(abs(a - b) for a, b in zip(picture.rgb, expected.rgb))
    assert worst <= 2, f"a pixel of the half-size thumbnail is {worst} off its square's mean"


def test_the_thumbnailer_touches_no_home_runtime_folder_bus_or_sound_server(xvfb):
    root = tempfile.mkdtemp(prefix="torvane-thumbnail-traps-")
    try:
        places = {name: os.path.join(root, name) for name in
                  ("home", "runtime", "cache", "config", "data", "state", "out")}
        for path in places.values():
            os.makedirs(path, mode=0o700)
        # A session bus and a sound server that note whoever knocks.
        listeners = []
        for name in ("bus", "pulse"):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.bind(os.path.join(root, name))
            s.listen(8)
            s.setblocking(False)
            listeners.append((name, s))
        env = {"PATH": "/usr/bin:/bin", "HOME": places["home"],
               "XDG_RUNTIME_DIR": places["runtime"], "XDG_CACHE_HOME": places["cache"],
               "XDG_CONFIG_HOME": places["config"], "XDG_DATA_HOME": places["data"],
               "XDG_STATE_HOME": places["state"],
               "DBUS_SESSION_BUS_ADDRESS": f"unix:path={root}/bus",
               "PULSE_SERVER": f"unix:{root}/pulse", "LANG": "C.UTF-8"}
        out = os.path.join(places["out"], "out.png")
        r = subprocess.run([PROGRAM, "--thumbnail", RECORD, out, "128"], env=env, cwd=root,
                           capture_output=True, text=True, timeout=120)
        assert (r.returncode, r.stderr) == (0, ""), r
        for name, path in places.items():
            expected = ["out.png"] if name == "out" else []
            found = [os.path.relpath(os.path.join(d, f), path)
                     for d, ds, fs in os.walk(path) for f in ds + fs]
            assert found == expected, (name, found)
        for name, s in listeners:
            try:
                s.accept()
                raise AssertionError(f"the thumbnailer connected to the {name}")
            except BlockingIOError:
                pass
            s.close()
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    run([test_the_thumbnail_is_the_last_board_the_window_shows_written_in_a_sandbox,
         test_the_thumbnailer_touches_no_home_runtime_folder_bus_or_sound_server])
