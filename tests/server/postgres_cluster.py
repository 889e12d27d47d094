# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A PostgreSQL 15 cluster of the tests' own: made by initdb in a temporary folder, on a
free loopback port, trusting only loopback, stopped and removed at the end. PostgreSQL will
not run as root, so under root it runs as `nobody`."""

import atexit
import os
import pwd
import shutil
import socket
import subprocess
import tempfile

BIN = os.environ.get("TORVANE_POSTGRES_BIN", "/usr/lib/postgresql/15/bin")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Cluster:
    def __init__(self):
        if not os.path.exists(os.path.join(BIN, "initdb")):
            raise RuntimeError("no PostgreSQL 15 in %s: scripts/deps.sh test installs it" % BIN)
        self.folder = tempfile.mkdtemp(prefix="torvane-postgres-")
        self.data = os.path.join(self.folder, "data")
        self.log = os.path.join(self.folder, "log")
        self.as_user = []
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(self.folder, nobody.pw_uid, nobody.pw_gid)
            self.as_user = ["runuser", "-u", "nobody", "--"]
        self.port = free_port()
        self.url = "postgresql://torvane@127.0.0.1:%d" % self.port
        self.running = False
        atexit.register(self.close)
        self._run("initdb", "-D", self.data, "-U", "torvane", "-A", "trust", "-E", "UTF8",
                  "--locale=C", "--no-sync")
        self.start()

    def _run(self, tool, *arguments):
        done = subprocess.run(self.as_user + [os.path.join(BIN, tool), *arguments],
                              cwd=self.folder, capture_output=True, text=True, timeout=300)
        if done.returncode != 0:
            log = ""
            if os.path.exists(self.log):
                with open(self.log) as f:
                    log = f.read()[-3000:]
            raise RuntimeError("%s failed: %s%s%s" % (tool, done.stdout, done.stderr, log))

    def start(self):
        # The tests' data need not outlive the machine: no fsync, which only a power cut tells.
        options = ("-c listen_addresses=127.0.0.1 -p %d -k %s -c fsync=off -c max_connections=300"
                   % (self.port, self.folder))
        self._run("pg_ctl", "-D", self.data, "-l", self.log, "-w", "-t", "120", "-o", options,
                  "start")
        self.running = True

    def stop(self):
        """A fast shutdown: open connections are cut, as when an operator restarts it."""
        if self.running:
            self._run("pg_ctl", "-D", self.data, "-w", "-t", "120", "-m", "fast", "stop")
            self.running = False

    def close(self):
        try:
            self.stop()
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)

    def psql(self, sql, database="postgres"):
        done = subprocess.run(["psql", "-At", "-v", "ON_ERROR_STOP=1", self.url + "/" + database,
                               "-c", sql], capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError(done.stderr)
        return done.stdout
