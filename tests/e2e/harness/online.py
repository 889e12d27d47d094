# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The online leaderboard around a game under test: the real torvane-server on a loopback
port of the test's own with a fresh SQLite folder, a server that never answers, and a
private session bus where a notification service takes every notification and never
answers it, its calls read from a bus monitor."""

import http.client
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading

from .waits import wait_until
from .xserver import end_process

SERVER = os.environ.get("TORVANE_SERVER", "")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """torvane-server on 127.0.0.1:`port` keeping its data in a folder of the test's own;
    stopped and started again on the same port and data."""

    def __init__(self, port=None):
        self.folder = tempfile.mkdtemp(prefix="torvane-online-e2e-")
        self.data = os.path.join(self.folder, "data")
        self.port = port or free_port()
        self.url = f"http://127.0.0.1:{self.port}"
        self.process = None
        self.start()

    def start(self):
        self.log = open(os.path.join(self.folder, "server.log"), "a")
        self.process = subprocess.Popen(
            [SERVER, "--listen", f"127.0.0.1:{self.port}", "--data", self.data],
            stdout=subprocess.DEVNULL, stderr=self.log)
        wait_until(self.healthy, 60, what="torvane-server to serve")

    def healthy(self):
        try:
            return self.request("GET", "/healthz")[0] == 200
        except OSError:
            if self.process.poll() is not None:
                raise AssertionError("torvane-server ended: " + open(self.log.name).read())
            return False

    def stop(self):
        if self.process and self.process.poll() is None:
            end_process(self.process, timeout=60)
        self.log.close()

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def request(self, method, path):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        try:
            c.request(method, path)
            r = c.getresponse()
            return r.status, r.read()
        finally:
            c.close()

    def board(self, which="all"):
        status, body = self.request("GET", f"/api/v1/boards/{which}")
        assert status == 200, (status, body)
        return json.loads(body)["entries"]


class StallingServer:
    """Takes connections and reads them, and never answers: a server that answers slowly
    enough to be no server at all."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.url = "http://127.0.0.1:%d" % self.sock.getsockname()[1]
        self.requests = []
        self.held = []
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.held.append(conn)
            try:
                conn.settimeout(5)
                self.requests.append(conn.recv(65536).split(b"\r\n", 1)[0].decode())
            except OSError:
                pass

    def close(self):
        self.sock.close()
        for c in self.held:
            c.close()


SILENT_NOTIFICATIONS = r"""
import sys, time, dbus
bus = dbus.bus.BusConnection(sys.argv[1])
bus.request_name("org.freedesktop.Notifications")
print("owned", flush=True)
time.sleep(3600)   # owns the name and never answers a call
"""


class NotificationBus:
    """A session bus of the test's own with a notification service that answers nothing;
    `notices()` are the (summary, body) of every Notify call seen on it."""

    def __init__(self, workdir):
        self.path = os.path.join(workdir, "test-bus")
        self.address = "unix:path=" + self.path
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + self.address],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(self.path), 30, what="the test bus")
        self.log = os.path.join(workdir, "notifications.log")
        self.monitor = subprocess.Popen(
            ["dbus-monitor", "--address", self.address,
             "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"],
            stdout=open(self.log, "w"), stderr=subprocess.STDOUT)
        wait_until(lambda: os.path.getsize(self.log) > 0, 30, what="the bus monitor")
        self.service = subprocess.Popen(
            ["/usr/bin/python3", "-c", SILENT_NOTIFICATIONS, self.address],
            stdout=subprocess.PIPE, text=True)
        assert self.service.stdout.readline().strip() == "owned"

    def notices(self):
        """(summary, body) of each Notify call so far, in order."""
        text = open(self.log, encoding="utf-8", errors="replace").read()
        found = []
        for call in text.split("method call ")[1:]:
            if "member=Notify" not in call:
                continue
            strings = re.findall(r'^\s*string "(.*)"$', call, re.M)
            # app_name, app_icon, summary, body, then the hints' keys and values
            if len(strings) >= 4:
                found.append((strings[2], strings[3]))
        return found

    def stop(self):
        for p in (self.service, self.monitor, self.daemon):
            end_process(p)


def senders_of(game_dir):
    """The processes sending games of the outbox in `game_dir` (torvane --submit …)."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            args = open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")
        except OSError:
            continue
        if b"--submit" in args and any(game_dir.encode() in a for a in args):
            found.append(int(pid))
    return found


def end_senders(game_dir):
    for pid in senders_of(game_dir):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    wait_until(lambda: not senders_of(game_dir), 30, what="the senders to end")


def settings_path(game):
    return os.path.join(game.home, ".config", "torvane", "online.json")


def settings(game):
    try:
        return json.load(open(settings_path(game)))
    except (OSError, ValueError):
        return None


def outbox(game):
    d = os.path.join(game.dir, "outbox")
    return sorted(n for n in os.listdir(d) if n.endswith(".tvr")) if os.path.isdir(d) else []
