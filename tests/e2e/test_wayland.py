# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game as a native Wayland client of Debian's Weston: on the headless compositor it
opens its titled, fixed-size window and keeps playing; on a compositor nested in Xvfb,
which has a keyboard and a pointer, it takes keys while active, shows the leaderboard
as a child of its window and ends cleanly when asked."""

import os
import re
import shutil
import subprocess
import tempfile

from Xlib import X

from harness.layout import LEADERBOARD_SIZE
from harness.pixels import BOARD_W, SHIP_START, Picture, Sprite, find_sprite
from harness.recorded_play import replays_of
from harness.score_file import TABLE_BYTES
from harness.sources import APP_ID
from harness.waits import wait_until
from harness.xserver import CLIENT_H, TITLE, Game, artifacts_dir, end_process, run

ART = artifacts_dir("wayland")


class Weston:
    """A Weston compositor of its own: headless, or a window on the Xvfb display."""

    def __init__(self, xvfb=None):
        self.dir = tempfile.mkdtemp(prefix="torvane-weston-")
        os.chmod(self.dir, 0o700)
        self.socket = os.path.join(self.dir, "wayland-0")
        backend = "x11" if xvfb else "headless"
        cmd = ["weston", f"--backend={backend}-backend.so", "--use-pixman", "--no-config",
               "--socket=wayland-0", "--idle-time=0", "--width=1024", "--height=768"]
        if not xvfb:
            cmd.append("--debug")  # lets weston-screenshooter read the screen
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.dir}
        if xvfb:
            # Its own protocol log tells what it sent while the game was stopped.
            env.update(DISPLAY=xvfb.name, WAYLAND_DEBUG="server")
        self.log = os.path.join(self.dir, "weston.log")
        self.proc = subprocess.Popen(cmd, env=env, stdout=open(self.log, "wb"),
                                     stderr=subprocess.STDOUT)
        wait_until(lambda: self._ready(), 60, what="weston's socket")

    def _ready(self):
        if self.proc.poll() is not None:
            raise AssertionError("weston ended: " + open(self.log, errors="replace").read())
        return os.path.exists(self.socket)

    def screenshot(self, name):
        """The compositor's whole screen, as weston-screenshooter saves it."""
        out = tempfile.mkdtemp(prefix="torvane-shot-", dir=self.dir)
        subprocess.run(["weston-screenshooter"], cwd=out, timeout=60, check=True,
                       env={"PATH": os.environ["PATH"], "XDG_RUNTIME_DIR": self.dir,
                            "WAYLAND_DISPLAY": self.socket}, capture_output=True)
        shot = os.path.join(out, os.listdir(out)[0])
        return shutil.copy(shot, os.path.join(ART, name))

    def keyboard_sent(self, event):
        """How many keyboard `event`s ("enter", "leave") the compositor has sent."""
        text = open(self.log, errors="replace").read()
        return len(re.findall(rf"-> wl_keyboard@\d+\.{event}\(", text))

    def client(self, program):
        """Starts one of weston's demo clients on this compositor."""
        return subprocess.Popen([program], env={
            "PATH": os.environ["PATH"], "XDG_RUNTIME_DIR": self.dir,
            "WAYLAND_DISPLAY": self.socket}, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        end_process(self.proc, timeout=20)
        shutil.rmtree(self.dir, ignore_errors=True)


class Protocol:
    """What the game said to the compositor and heard back: Wayland's own client log."""

    def __init__(self, game):
        self.game = game

    def text(self):
        return open(self.game.log, errors="replace").read()

    def requests(self, name):
        """The arguments of every request `name` (e.g. "xdg_toplevel.set_title")."""
        iface, req = name.split(".")
        return re.findall(rf"-> {iface}@(\d+)\.{req}\(([^)]*)\)", self.text())

    def toplevel(self, title):
        """The object id of the xdg_toplevel that carries `title`."""
        found = [i for i, args in self.requests("xdg_toplevel.set_title")
                 if args == f'"{title}"']
        return found[-1] if found else None

    def commits(self):
        return len(re.findall(r"-> wl_surface@\d+\.commit", self.text()))

    def wait_frames(self, count, what):
        """Waits until the game has committed `count` more surfaces: frames drawn, the sign
        that the moment before has passed for the game too."""
        target = self.commits() + count
        wait_until(lambda: self.commits() >= target, 60, what=what)

    def main_surface(self, toplevel):
        """(wl_surface id, window geometry (x, y, width, height)) of the toplevel's surface."""
        text = self.text()
        xdg = re.search(rf"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@{toplevel}\)",
                        text).group(1)
        surface = re.search(rf"get_xdg_surface\(new id xdg_surface@{xdg}, wl_surface@(\d+)\)",
                            text).group(1)
        geometry = re.findall(rf"-> xdg_surface@{xdg}\.set_window_geometry\(([^)]*)\)", text)
        return surface, tuple(int(v) for v in geometry[-1].split(","))

    def pointer(self):
        """(surface id, x, y) where the game last heard the pointer; the surface is None
        while the pointer is on no surface of the game."""
        state = (None, None, None)
        for kind, args in re.findall(r"(?<!-> )wl_pointer@\d+\.(enter|leave|motion)\(([^)]*)\)",
                                     self.text()):
            a = [v.strip() for v in args.split(",")]
            if kind == "enter":
                state = (a[1].split("@")[1], float(a[2]), float(a[3]))
            elif kind == "leave":
                state = (None, None, None)
            else:
                state = (state[0], float(a[1]), float(a[2]))
        return state

    def presses(self):
        """How many presses of the left button the game heard."""
        return len(re.findall(r"(?<!-> )wl_pointer@\d+\.button\(\d+, \d+, 272, 1\)",
                              self.text()))


def wayland_game(xvfb, weston, **kw):
    env = {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": weston.socket,
           "WAYLAND_DEBUG": "client", "DISPLAY": None}
    game = Game(xvfb, env=env, **kw)
    game.start(wait_window=False)
    log = Protocol(game)

    def titled():
        if not game.alive():
            raise AssertionError("the game ended: " + log.text()[-3000:])
        return log.toplevel(TITLE)

    game.toplevel = wait_until(titled, 60, what="the titled Wayland window")
    return game, log


def test_headless_weston_shows_the_titled_fixed_window_and_keeps_playing(xvfb):
    weston = Weston()
    game = None
    try:
        game, log = wayland_game(xvfb, weston)
        top = game.toplevel
        assert (top, f'"{APP_ID}"') in log.requests("xdg_toplevel.set_app_id")
        smallest = [a for i, a in log.requests("xdg_toplevel.set_min_size") if i == top]
        largest = [a for i, a in log.requests("xdg_toplevel.set_max_size") if i == top]
        assert smallest and smallest[-1] == largest[-1], (smallest, largest)
        w, h = (int(v) for v in smallest[-1].split(","))
        assert w == BOARD_W and CLIENT_H < h < CLIENT_H + 80, (w, h)  # and the menu bar

        # It keeps drawing frames.
        log.wait_frames(20, "the window to keep drawing")
        assert game.alive(), log.text()[-3000:]
        assert "error" not in log.text().split("xdg_toplevel")[0].lower()

        # The compositor's own picture of the screen shows the board with the ship.
        shot = Picture.load(weston.screenshot("headless.png"))
        ships = (find_sprite(shot, Sprite("ship"), min_score=0.95)
                 + find_sprite(shot, Sprite("ship2"), min_score=0.95))
        assert len(ships) == 1, ships
    finally:
        if game:
            game.stop()
        weston.stop()


def xdo(xvfb, *args):
    subprocess.run(["xdotool", *args], env={"PATH": os.environ["PATH"], "DISPLAY": xvfb.name},
                   check=True, capture_output=True, timeout=60)


def move_pointer(xvfb, x, y):
    # A move to where the pointer already is never "happens": --sync would wait 15 s.
    pointer = xvfb.x.screen().root.query_pointer()
    if (pointer.root_x, pointer.root_y) != (x, y):
        xdo(xvfb, "mousemove", "--sync", str(x), str(y))


def sync_pointer(xvfb):
    """Weston's X11 back end moves its own pointer by the steps of the X pointer, so a step
    it missed (one made while it started) keeps the two apart for good, and a click lands
    elsewhere. A move to the far corner and on to the origin pushes weston's pointer against
    both edges of its screen: after it, the two agree."""
    screen = xvfb.x.screen()
    move_pointer(xvfb, screen.width_in_pixels - 1, screen.height_in_pixels - 1)
    move_pointer(xvfb, 0, 0)


def click_on(xvfb, log, surface, screen, local, what):
    """Clicks at the screen point `screen` once the game has heard weston's pointer on its
    `surface` at `local`, and waits until the game has heard the press."""
    sync_pointer(xvfb)
    move_pointer(xvfb, *screen)

    def there():
        heard, x, y = log.pointer()
        return heard == surface and abs(x - local[0]) <= 1 and abs(y - local[1]) <= 1

    try:
        wait_until(there, 30, what="the pointer")
    except AssertionError:
        weston_shot(xvfb, "pointer-missed.png")
        raise AssertionError(f"weston's pointer did not reach {what} at {local} of "
                             f"wl_surface@{surface}; the game last heard it at {log.pointer()}")
    pressed = log.presses()
    xdo(xvfb, "click", "1")
    wait_until(lambda: log.presses() > pressed, 30, what=f"the click on {what} to reach the game")


SHIPS = []


def ship_on_screen(xvfb, start=None):
    """Where the ship's picture is on the screen, or None while it cannot be told. Given
    where it started, only the band of the board it sails in is read: a quick look."""
    if not SHIPS:
        SHIPS.extend(Sprite(name) for name in ("ship", "ship2"))
    x, y, w, h = (0, 0, 1024, 768) if start is None else (
        max(start[0] - 210, 0), max(start[1] - 4, 0), 480, SHIPS[0].height + 8)
    area = Picture.grab(xvfb, x, y, w, h)
    found = [hit for ship in SHIPS for hit in find_sprite(area, ship)]
    return (x + found[0][0], y + found[0][1]) if len(found) == 1 else None


def keyboard_events(log, kind):
    return len(re.findall(rf"wl_keyboard@\d+\.{kind}\(", log.text()))


def compositor_window(xvfb):
    """The X window in which the nested compositor shows its screen."""
    for child in xvfb.x.screen().root.query_tree().children:
        if "Weston Compositor" in (child.get_wm_class() or ()):
            return child
    return None


def give_keyboard(xvfb, window):
    """X keyboard focus to `window`."""
    xvfb.x.set_input_focus(window, X.RevertToNone, X.CurrentTime)
    xvfb.x.sync()


def key_down_heard(xvfb, log, key, code):
    """Presses `key` down and waits until the game has heard it (evdev `code`)."""
    def heard():
        return len(re.findall(rf"wl_keyboard@\d+\.key\(\d+, \d+, {code}, 1\)", log.text()))

    before = heard()
    xdo(xvfb, "keydown", key)
    wait_until(lambda: heard() > before, 30, interval=0.02, what=f"the game to hear {key}")


def toplevels(log):
    return len(re.findall(r"-> xdg_surface@\d+\.get_toplevel\(", log.text()))


def key_changes(replay, letter):
    """(frame, held) wherever the rules found the key of `letter` ("L", "R") changed, as
    the game's replay recorded them."""
    found = re.findall(rf"^(\d+) k {letter} ([01])$", open(replay).read(), re.M)
    return [(int(frame), held == "1") for frame, held in found]


def held_key_counts_only_while_active(xvfb, weston, games):
    """One game: a held arrow key moves the ship while the window is active; when another
    window takes the keyboard the key, still held, counts no more and the ship drifts to a
    halt; a key released in that window does not move the ship once the game has the
    keyboard again. Ctrl+X then ends the game, and its replay shows what the rules saw.

    The game is stopped whenever the test waits for the compositor or looks at the screen,
    and runs only for counted frames: the check takes a few seconds of the game however
    slow the machine, and the bombs that end the game never come into it."""
    game, log = wayland_game(xvfb, weston)
    games.append(game)
    wait_until(lambda: keyboard_events(log, "enter"), 30, what="the keyboard focus")
    try:
        start = wait_until(lambda: ship_on_screen(xvfb), 30, what="the ship")
        board = (start[0] - SHIP_START[0], start[1] - SHIP_START[1])

        # The ship sets off to the left, which has the most room: it drifts to a halt well
        # short of the edge.
        key_down_heard(xvfb, log, "Left", 105)
        log.wait_frames(6, "frames with the key held")
        with game.frozen():
            moving = ship_on_screen(xvfb, start)
            assert moving and moving[0] < start[0] - 4, ("the held key did not count", moving)
            left = weston.keyboard_sent("leave")
            thief = weston.client("weston-simple-shm")
            wait_until(lambda: weston.keyboard_sent("leave") > left, 30,
                       what="another window to take the keyboard")
        held_for_nobody = 75  # the drift from full speed to a halt takes under 30
        log.wait_frames(held_for_nobody, "frames with the key held for another window")
        with game.frozen():
            xdo(xvfb, "keyup", "Left")
            entered = weston.keyboard_sent("enter")
            end_process(thief)
            wait_until(lambda: weston.keyboard_sent("enter") > entered, 30,
                       what="the game to get the keyboard back")
            # The game stands still: this waits only for the other window to leave the screen.
            rest = wait_until(lambda: ship_on_screen(xvfb, start), 30, what="the ship at rest")
        log.wait_frames(30, "frames after the key was released elsewhere")
        with game.frozen():
            moved_after = ship_on_screen(xvfb, start) != rest
        assert toplevels(log) == 1, "a box came up"
        assert board[0] < rest[0] < moving[0] - 5, ("did not drift to a halt", moving, rest)
        assert not moved_after, "a key released elsewhere moved the ship"
    except AssertionError as e:
        if toplevels(log) > 1:  # the game-over box came first and holds the game
            raise AssertionError(f"{e} (the bombs ended the game during the check)") from e
        raise

    # Ctrl+X leaves; the leaderboard is saved and the process ends with 0.
    xdo(xvfb, "key", "ctrl+x")
    assert game.wait_exit(30) == 0, log.text()[-3000:]
    assert os.path.getsize(os.path.join(game.dir, "data.dat")) == TABLE_BYTES

    # The rules last found Left held before the other window took the keyboard, and let
    # it go as it did: never again for the rest of the game.
    replay, = replays_of(game)
    changes = key_changes(replay, "L")
    (pressed, held), (released, let_go) = changes[-2:]
    frames = int(re.search(r"^(\d+) end ", open(replay).read(), re.M).group(1))
    assert held and not let_go and released - pressed >= 6, changes
    assert frames - released >= held_for_nobody + 30, (changes, frames)


def test_nested_weston_keys_only_while_active_leaderboard_and_clean_ends(xvfb):
    weston = Weston(xvfb)
    games = []
    try:
        compositor = wait_until(lambda: compositor_window(xvfb), 30, what="weston's window")
        # Keys go to the compositor's X window; the pointer rests on its empty desktop.
        # Within the compositor the keyboard goes to the window mapped last.
        give_keyboard(xvfb, compositor)
        sync_pointer(xvfb)
        move_pointer(xvfb, 1000, 700)
        held_key_counts_only_while_active(xvfb, weston, games)

        # F3 holds a new game; F9 then opens the leaderboard, a window of a fixed size, as
        # a child of the main window.
        game, log = wayland_game(xvfb, weston)
        games.append(game)
        wait_until(lambda: keyboard_events(log, "enter"), 30, what="the keyboard focus")
        start = wait_until(lambda: ship_on_screen(xvfb), 30, what="the ship")
        xdo(xvfb, "key", "F3")
        xdo(xvfb, "key", "F9")

        def leaderboard():
            sizes = dict(log.requests("xdg_toplevel.set_min_size"))
            return [(child, parent) for child, parent in log.requests("xdg_toplevel.set_parent")
                    if sizes.get(child) == "%d, %d" % LEADERBOARD_SIZE]

        child, parent = wait_until(leaderboard, 30, what="the leaderboard's window")[-1]
        assert parent == f"xdg_toplevel@{game.toplevel}", (child, parent)
        weston_shot(xvfb, "nested-leaderboard.png")

        # The close button of the main window's title bar ends the game, leaderboard and
        # all, with the table saved.
        surface, (gx, gy, gw, gh) = log.main_surface(game.toplevel)
        border = (gw - BOARD_W) // 2  # the decoration's frame, alike on the left and right
        board_screen = (start[0] - SHIP_START[0], start[1] - SHIP_START[1])
        board_local = (gx + border, gy + gh - border - CLIENT_H)
        close = (392, -34)  # the close button, from the board's top-left
        click_on(xvfb, log, surface, [s + c for s, c in zip(board_screen, close)],
                 [b + c for b, c in zip(board_local, close)], "the close button")
        weston_shot(xvfb, "nested-closing.png")
        assert game.wait_exit(60) == 0, log.text()[-3000:]
        assert os.path.getsize(os.path.join(game.dir, "data.dat")) == TABLE_BYTES
    finally:
        for g in games:
            g.stop()
        weston.stop()


def weston_shot(xvfb, name):
    path = os.path.join(ART, name)
    subprocess.run(["import", "-silent", "-window", "root", path], check=True,
                   env={**os.environ, "DISPLAY": xvfb.name}, timeout=60)
    return path


if __name__ == "__main__":
    run([test_headless_weston_shows_the_titled_fixed_window_and_keeps_playing,
         test_nested_weston_keys_only_while_active_leaderboard_and_clean_ends])
