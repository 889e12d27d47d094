# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The start-up notification on the session bus: sent once, never waited for, and no bus
of the game's own when none is configured. A check that nothing (more) happened is made
once the game has drawn frames: start-up, where the call is sent, is over by then."""

import os
import subprocess
import time

from harness.waits import wait_frames, wait_until
from harness.xserver import Game, end_process, run

SILENT_SERVICE = r"""
import sys, time, dbus
bus = dbus.bus.BusConnection(sys.argv[1])
bus.request_name("QuilletNotify.CNotify")
print("owned", flush=True)
time.sleep(600)   # owns the name and never answers a call
"""


class Bus:
    def __init__(self, workdir):
        self.path = os.path.join(workdir, "test-bus")
        self.address = "unix:path=" + self.path
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + self.address],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(self.path), 30, what="the test bus")
        self.log = os.path.join(workdir, "monitor.log")
        self.monitor = subprocess.Popen(
            ["dbus-monitor", "--address", self.address,
             "type='method_call',interface='QuilletNotify.CNotify'"],
            stdout=open(self.log, "w"), stderr=subprocess.STDOUT)
        wait_until(lambda: "NameAcquired" in open(self.log).read()
                   or os.path.getsize(self.log) > 0, 30, what="the bus monitor")
        self.others = []

    def silent_service(self):
        p = subprocess.Popen(["/usr/bin/python3", "-c", SILENT_SERVICE, self.address],
                             stdout=subprocess.PIPE, text=True)
        assert p.stdout.readline().strip() == "owned"
        self.others.append(p)

    def calls(self):
        return open(self.log).read()

    def stop(self):
        for p in [*self.others, self.monitor, self.daemon]:
            end_process(p)


def test_notify_call_reaches_the_bus_once(xvfb):
    game = Game(xvfb)
    bus = Bus(game.dir)
    try:
        game.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        game.start()
        wait_until(lambda: "member=Notify" in bus.calls(), 30, what="the Notify call")
        log = bus.calls()
        assert 'string "torvane"' in log, log
        assert 'string "Other information,Not used."' in log, log
        assert "interface=QuilletNotify.CNotify" in log and "path=/;" in log, log
        wait_frames(game, what="frames after start-up")
        assert bus.calls().count("member=Notify") == 1, bus.calls()
        assert game.alive()
    finally:
        game.stop()
        bus.stop()


def test_a_service_that_never_answers_delays_nothing(xvfb):
    game = Game(xvfb)
    bus = Bus(game.dir)
    try:
        bus.silent_service()
        game.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        game.start(wait_window=False)
        wait_until(lambda: "member=Notify" in bus.calls(), 60, what="the Notify call")
        # The call stays unanswered for good. A call that waited for its answer would hold
        # the game until D-Bus gave up after 25 s, longer than the 20 s the game is given
        # here, all told, to show its window and play.
        call = "the window and frames while the Notify call goes unanswered"
        deadline = time.monotonic() + 20

        def left():
            return max(deadline - time.monotonic(), 0.1)

        game.wid = wait_until(game.find_window, left(), what=call)
        wait_until(game.window_mapped, left(), what=call)
        wait_frames(game, timeout=left(), what=call)
        assert game.alive() and game.windows()
    finally:
        game.stop()
        bus.stop()


def own_bus_daemons(display):
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if open(f"/proc/{pid}/comm").read().strip() != "dbus-daemon":
                continue
            env = open(f"/proc/{pid}/environ", "rb").read().split(b"\0")
        except OSError:
            continue
        if f"DISPLAY={display}".encode() in env:
            found.append(pid)
    return found


def test_no_bus_configured_starts_no_bus(xvfb):
    game = Game(xvfb, env={"DBUS_SESSION_BUS_ADDRESS": None})
    try:
        game.start()
        wait_frames(game, what="frames after start-up")
        assert game.alive()
        assert not own_bus_daemons(xvfb.name), "a session bus was started for the game"
    finally:
        game.stop()


if __name__ == "__main__":
    run([
        test_notify_call_reaches_the_bus_once,
        test_a_service_that_never_answers_delays_nothing,
        test_no_bus_configured_starts_no_bus,
    ])
