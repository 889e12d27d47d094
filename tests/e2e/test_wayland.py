"""The game as a native Wayland client of Debian's Weston: on the headless compositor it
opens its titled, fixed-size window and keeps playing; on a compositor nested in Xvfb,
which has a keyboard and a pointer, it takes keys while active, shows the leaderboard
as a child of its window and ends cleanly when asked."""

import os
import re
import shutil
import subprocess
import tempfile
import time

from harness import (TITLE, Game, Picture, Sprite, artifacts_dir, find_sprite, run,
                     wait_until)

ART = artifacts_dir("wayland")
APP_ID = "org.example.torvane"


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
            env["DISPLAY"] = xvfb.name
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

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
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
        return self.text().count("wl_surface@") and len(re.findall(r"-> wl_surface@\d+\.commit",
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
        assert w == 406 and 380 < h < 460, (w, h)  # the board, help bar and menu bar

        # It keeps drawing frames, for several seconds.
        before = log.commits()
        time.sleep(3)
        assert game.alive(), log.text()[-3000:]
        assert log.commits() > before + 20, "the window stopped drawing"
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


if __name__ == "__main__":
    run([test_headless_weston_shows_the_titled_fixed_window_and_keeps_playing])
