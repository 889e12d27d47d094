# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A torvane-server of a test's own: the built program on a free loopback port, a fresh
data folder, and a clock the test sets (TORVANE_SERVER_TEST_CLOCK). With
TORVANE_TEST_POSTGRES=postgresql://user@host:port naming a running PostgreSQL, or
TORVANE_TEST_POSTGRES=own for a cluster the tests start and stop themselves, each server
gets a fresh database there instead of SQLite's file."""

import http.client
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import threading
import time
from datetime import datetime, timezone

SERVER = os.environ.get("TORVANE_SERVER", "build/torvane-server")
TAPEGEN = os.environ.get("TORVANE_TAPEGEN", "build/tests/torvane-tapegen")
POSTGRES = os.environ.get("TORVANE_TEST_POSTGRES", "")
if POSTGRES == "own":
    from postgres_cluster import Cluster
    POSTGRES = Cluster().url


def ms_of(iso):
    """ms since the epoch of "2026-12-16T12:00:00"."""
    return int(datetime.fromisoformat(iso).replace(tzinfo=timezone.utc).timestamp() * 1000)


class Server:
    def __init__(self, *options, data=None, clock_ms=None, postgres=None):
        self.folder = tempfile.mkdtemp(prefix="torvane-server-test-")
        self.data = data or os.path.join(self.folder, "data")
        self.clock_file = os.path.join(self.folder, "clock")
        self.set_clock(clock_ms if clock_ms is not None else ms_of("2026-12-16T12:00:00"))
        self.options = list(options)
        self.postgres = ""
        if postgres:
            # A database another server may share.
            self.postgres = postgres
            self.options += ["--database", self.postgres]
        elif POSTGRES:
            self.postgres = new_database(POSTGRES)
            self.options += ["--database", self.postgres]
        self.log = []
        self.start()

    def start(self):
        env = dict(os.environ, TORVANE_SERVER_TEST_CLOCK=self.clock_file)
        self.process = subprocess.Popen(
            [SERVER, "--listen", "127.0.0.1:0", "--data", self.data, *self.options],
            stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
        # Lines before the address (a library's notice) are kept in the log.
        early = []
        match = None
        while not match:
            line = self.process.stderr.readline()
            if not line:
                self.process.wait(timeout=60)
                raise RuntimeError("the server did not start: " + "".join(early))
            early.append(line)
            match = re.search(r"serving http://127\.0\.0\.1:(\d+)/", line)
        self.port = int(match.group(1))
        self.log = early
        self.reader = threading.Thread(target=self._read_log, daemon=True)
        self.reader.start()

    def _read_log(self):
        for line in self.process.stderr:
            self.log.append(line)

    @staticmethod
    def psql(url, sql):
        done = subprocess.run(["psql", "-At", "-v", "ON_ERROR_STOP=1", url, "-c", sql],
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError(done.stderr)
        return done.stdout

    def scalar(self, sql, *values):
        """The first column of the first row of a question to the server's database; `values`
        (ids and names the test made) stand for the ?s."""
        if self.postgres:
            for value in values:
                sql = sql.replace("?", "'" + str(value).replace("'", "''") + "'", 1)
            out = self.psql(self.postgres, sql).split("\n")[0]
            return int(out) if out.lstrip("-").isdigit() else out
        with sqlite3.connect(os.path.join(self.data, "leaderboard.sqlite")) as db:
            row = db.execute(sql, values).fetchone()
        return row[0] if row else None

    def set_clock(self, ms):
        self.clock_ms = ms
        with open(self.clock_file + ".new", "w") as f:
            f.write(str(ms))
        os.replace(self.clock_file + ".new", self.clock_file)

    def advance(self, ms):
        self.set_clock(self.clock_ms + ms)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=60)
        self.reader.join(timeout=10)
        return self.process.returncode

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    # Requests.
    def request(self, method, path, body=None, token=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)
        all_headers = dict(headers or {})
        if token:
            all_headers["Authorization"] = "Bearer " + token
        if isinstance(body, (dict, list)):
            body = json.dumps(body).encode()
            all_headers.setdefault("Content-Type", "application/json")
        connection.request(method, path, body=body, headers=all_headers)
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return Answer(response.status, dict((k.lower(), v) for k, v in response.getheaders()), data)

    def new_player(self, name="Player"):
        answer = self.request("POST", "/api/v1/players", {"name": name})
        assert answer.status == 201, answer
        return answer.json()

    def ticket(self, token):
        answer = self.request("POST", "/api/v1/tickets", token=token)
        assert answer.status == 201, answer
        return answer.json()

    def submit(self, token, tape):
        return self.request("POST", "/api/v1/games", body=tape, token=token,
                            headers={"Content-Type": "application/x-torvane-replay"})


def new_database(server):
    """A fresh database on the PostgreSQL at `server`; its address."""
    name = "torvane_test_" + os.urandom(6).hex()
    Server.psql(server + "/postgres", "CREATE DATABASE " + name)
    return server + "/" + name


class Answer:
    def __init__(self, status, headers, body):
        self.status = status
        self.headers = headers
        self.body = body

    def json(self):
        return json.loads(self.body)

    def code(self):
        return self.json()["error"]["code"]

    def __repr__(self):
        return "%d %s" % (self.status, self.body[:300])


def make_tape(folder, seed, frames=1500, ticket=None, end="exit"):
    """A valid tape played by the seeded random hand, on a ticket's seeds when given one;
    returns (bytes, line of the generator)."""
    path = os.path.join(folder, "tape-%d-%s.tvr" % (seed, ticket["id"][:8] if ticket else "free"))
    command = [TAPEGEN, "--seed", str(seed), "--frames", str(frames), "--end", end, "--out", path]
    if ticket:
        command += ["--ticket-id", ticket["id"], "--ticket-seed", ticket["seed"]]
    made = subprocess.run(command, capture_output=True, text=True, timeout=300)
    if made.returncode != 0:
        raise RuntimeError(made.stderr)
    with open(path, "rb") as f:
        return f.read(), made.stdout


def wait_for(condition, timeout=120, what="a condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)
