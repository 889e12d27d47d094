# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game under a window manager (openbox, on its own Xvfb): F11 leaves the full screen
to the manager and comes back to the same place, and the leaderboard window left alone by
a closed main window is one a player can find. Judged from the X server's properties."""

import os
import shutil
import subprocess
import tempfile

from Xlib import X, protocol

from harness.autoplay import leaderboard_window
from harness.pixels import Shot
from harness.score_file import entry_of
from harness.sources import text
from harness.waits import wait_moving, wait_until
from harness.xserver import Game, artifacts_dir, client_message_round_trip, end_process, run
from test_leaderboard import close_leaderboard_and_read_table, enter_a_record

ART = artifacts_dir("window-manager")


class Openbox:
    """openbox managing the windows of an Xvfb, with its default settings."""

    def __init__(self, xvfb):
        self.xvfb = xvfb
        self.home = tempfile.mkdtemp(prefix="torvane-openbox-")
        self.log = open(os.path.join(self.home, "openbox.log"), "wb")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": xvfb.name,
               "HOME": self.home, "XDG_CONFIG_HOME": os.path.join(self.home, "config")}
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        wait_until(lambda: self.proc.poll() is not None or self.window_property(
            xvfb.x.screen().root, "_NET_SUPPORTING_WM_CHECK"), 30, what="openbox to start")
        assert self.proc.poll() is None, "openbox ended at start"

    def window_property(self, window, name):
        d = self.xvfb.x
        if isinstance(window, int):
            window = d.create_resource_object("window", window)
        value = window.get_full_property(d.intern_atom(name), 0)
        return list(value.value) if value else []

    def root_property(self, name):
        return self.window_property(self.xvfb.x.screen().root, name)

    def state(self, wid):
        d = self.xvfb.x
        return {d.get_atom_name(a) for a in self.window_property(wid, "_NET_WM_STATE")}

    def title(self, wid):
        d = self.xvfb.x
        w = d.create_resource_object("window", wid)
        value = w.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
        return value.value.decode() if value else None

    def answer(self, timeout=30):
        """Waits until the manager has handled everything it had before a request made now:
        asked the frame extents of a window it does not manage yet, it sets them on it."""
        probe = []

        def select(d):
            screen = d.screen()
            probe.append(screen.root.create_window(0, 0, 1, 1, 0, screen.root_depth,
                                                   event_mask=X.PropertyChangeMask))

        def send(d):
            d.screen().root.send_event(protocol.event.ClientMessage(
                window=probe[0], client_type=d.intern_atom("_NET_REQUEST_FRAME_EXTENTS"),
                data=(32, [0] * 5)),
                event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)

        client_message_round_trip(
            self.xvfb, send,
            lambda e: e.type == X.PropertyNotify
            and self.xvfb.x.get_atom_name(e.atom) == "_NET_FRAME_EXTENTS",
            select, timeout, "the window manager to answer")

    def stop(self):
        end_process(self.proc)
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)


def managed(test):
    """Runs `test(xvfb, wm)` with openbox managing the Xvfb's windows."""
    def wrapped(xvfb):
        wm = Openbox(xvfb)
        try:
            test(xvfb, wm)
        finally:
            wm.stop()
    wrapped.__name__ = test.__name__
    return wrapped


# --- Tests -------------------------------------------------------------------------------

FULL = "_NET_WM_STATE_FULLSCREEN"


@managed
def test_f11_leaves_full_screen_to_the_manager_and_comes_back_to_the_same_place(xvfb, wm):
    game = Game(xvfb).start()
    try:
        wait_moving(game)
        game.key("F3")  # paused: no bomb ends the game meanwhile
        # Placed by the manager, framed: the window's client area is not at the origin.
        normal = game.geometry()
        assert normal[:2] != (0, 0), f"the window is not framed: {normal}"
        sw, sh = xvfb.x.screen().width_in_pixels, xvfb.x.screen().height_in_pixels
        for leave in ("Escape", "F11"):
            game.key("F11")
            wait_until(lambda: FULL in wm.state(game.wid)
                       and game.geometry() == (0, 0, sw, sh), 20, what="full screen")
            # The manager takes the state back from a window that sizes itself in full
            # screen. Whatever the game does about its new size it has done once it answers
            # a ping, and the manager has answered it once it answers a request made after;
            # a few such rounds let each answer the other's last move.
            for _ in range(3):
                game.answer_ping()
                wm.answer()
                assert FULL in wm.state(game.wid), "the full-screen state was cleared"
                assert game.geometry() == (0, 0, sw, sh), f"resized to {game.geometry()}"
            Shot(xvfb, os.path.join(ART, f"full-screen-{leave}.png"))
            game.key(leave)
            wait_until(lambda: FULL not in wm.state(game.wid) and game.geometry() == normal,
                       20, what=f"the window where it was after {leave} (at {game.geometry()}, "
                                f"not {normal})")
            # Whatever the game asks after leaving, it has asked once it answers a ping, and
            # the manager has done it once it answers a request made after.
            game.answer_ping()
            wm.answer()
            assert game.geometry() == normal, f"moved on to {game.geometry()} after {leave}"
            Shot(xvfb, os.path.join(ART, f"back-after-{leave}.png"))
    finally:
        game.stop()


@managed
def test_the_leaderboard_left_alone_is_titled_raised_and_active(xvfb, wm):
    def close_by_manager(game):
        subprocess.run(["wmctrl", "-i", "-c", hex(game.wid)], env=game.env, check=True,
                       timeout=30)

    game = enter_a_record(xvfb, close_by_manager, "Grace Hopper", "wm-close")
    try:
        try:
            wait_until(lambda: not game.windows(), 30, what="the main window to go")
            board = leaderboard_window(game)
        except AssertionError:
            Shot(xvfb, os.path.join(ART, "left-alone-missing.png"))
            raise AssertionError(f"no leaderboard window; the game is "
                                 f"{'running' if game.alive() else 'gone'}, windows "
                                 f"{[(w, wm.title(w)) for w in game.other_windows()]}")
        title = text("kLeaderboardTitle")
        wait_until(lambda: wm.title(board) == title, 30, what=f"the title {title}")
        wait_until(lambda: wm.root_property("_NET_ACTIVE_WINDOW")[:1] == [board], 30,
                   what="the leaderboard window to be active")
        # topmost of the managed windows, and listed as a window of its own
        stacking = wm.root_property("_NET_CLIENT_LIST_STACKING")
        assert stacking and stacking[-1] == board, f"stacking {stacking}, board {board}"
        d = xvfb.x
        types = {d.get_atom_name(a) for a in wm.window_property(board, "_NET_WM_WINDOW_TYPE")}
        assert "_NET_WM_WINDOW_TYPE_NORMAL" in types, f"window type {types}"
        assert "_NET_WM_STATE_SKIP_TASKBAR" not in wm.state(board)
        # still without a frame
        assert wm.window_property(board, "_NET_FRAME_EXTENTS") in ([], [0, 0, 0, 0])
        Shot(xvfb, os.path.join(ART, "left-alone.png"))
        data = close_leaderboard_and_read_table(game, board)
        name, points, date = entry_of(data, 1)
        assert name == "Grace Hopper" and points > 0 and date, (name, points, date)
    finally:
        game.stop()


if __name__ == "__main__":
    run([
        test_f11_leaves_full_screen_to_the_manager_and_comes_back_to_the_same_place,
        test_the_leaderboard_left_alone_is_titled_raised_and_active,
    ])
