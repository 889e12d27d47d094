#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The leaderboard server under a mixed load, printed and never asserted: many clients at
once on loopback, each sending distinct valid tapes (every one on a ticket of its own) and
reading the board, against one server on SQLite and against two servers sharing one
PostgreSQL (a cluster of its own). Afterwards every game acknowledged with 201 must be on
the board and nothing else; what held is printed beside the figures.

    /usr/bin/python3 bench/server_load.py [--clients 100] [--seconds 60] [--tapes N]

The programs are taken from build/ or from TORVANE_SERVER and TORVANE_TAPEGEN.
"""

import argparse
import asyncio
import collections
import os
import re
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "server"))
from server_bench import make_tapes  # noqa: E402  (also points the harness at build/)
from postgres_cluster import Cluster  # noqa: E402
from server_harness import Server, new_database  # noqa: E402

HOUR = 3_600_000
LIMITS = ["--players-per-hour", "100000000", "--tickets-per-hour", "100000000",
          "--games-per-hour", "100000000"]


async def exchange(port, request):
    reader, writer = await asyncio.open_connection("127.0.0.1", port)
    try:
        writer.write(request)
        header = await reader.readuntil(b"\r\n\r\n")
        status = int(header.split(b" ", 2)[1])
        length = int(re.search(rb"Content-Length: (\d+)", header, re.I).group(1))
        return status, await reader.readexactly(length)
    finally:
        writer.close()


async def run_load(ports, games, clients, seconds):
    """Returns {kind: [(status, seconds)]} and the ids of the games acknowledged with 201."""
    answers = collections.defaultdict(list)
    acknowledged = []
    pending = collections.deque(games)
    deadline = time.monotonic() + seconds

    async def client(n):
        turn = n
        while time.monotonic() < deadline:
            port = ports[turn % len(ports)]
            turn += 1
            if pending and turn % 2 == 0:
                token, path = pending.popleft()
                with open(path, "rb") as f:
                    tape = f.read()
                request = (b"POST /api/v1/games HTTP/1.1\r\nHost: load\r\nConnection: close\r\n"
                           b"Authorization: Bearer %s\r\nContent-Type: application/x-torvane-replay\r\n"
                           b"Content-Length: %d\r\n\r\n" % (token.encode(), len(tape)) + tape)
                kind = "verify"
            else:
                request = b"GET /api/v1/boards/all HTTP/1.1\r\nHost: load\r\nConnection: close\r\n\r\n"
                kind = "read"
            started = time.monotonic()
            try:
                status, body = await exchange(port, request)
            except (OSError, asyncio.IncompleteReadError):
                status, body = None, b""
            answers[kind].append((status, time.monotonic() - started))
            if kind == "verify" and status == 429:
                # Refused while busy: sent again later, as a client does after Retry-After.
                pending.append((token, path))
            if kind == "verify" and status == 201:
                acknowledged.append(re.search(rb'"game":"([0-9a-f]{32})"', body).group(1).decode())
    await asyncio.gather(*(client(n) for n in range(clients)))
    return answers, acknowledged


def report(name, answers, acknowledged, kept, seconds):
    print("%s:" % name)
    for kind in ("verify", "read"):
        done = answers[kind]
        ok = sorted(t for s, t in done if s is not None and s < 300)
        statuses = collections.Counter(s for s, _ in done)
        if not ok:
            print("  %-6s none answered; %s" % (kind, dict(statuses)))
            continue
        print("  %-6s %7.1f /s  p50 %7.1f ms  p99 %7.1f ms  %s" % (
            kind, len(ok) / seconds, 1000 * ok[len(ok) // 2], 1000 * ok[int(len(ok) * 0.99)],
            ", ".join("%s×%s" % (n, s) for s, n in sorted(statuses.items(), key=str))))
    fives = sum(1 for kind in answers for s, _ in answers[kind] if s is None or s >= 500)
    print("  5xx or no answer: %d; 201s %d, games kept %d, the same set: %s" % (
        fives, len(acknowledged), len(kept), set(acknowledged) == set(kept)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--clients", type=int, default=100)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--tapes", type=int, default=1500)
    parser.add_argument("--frames", type=int, default=300)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="torvane-server-load-")
    cluster = None
    try:
        print("clients %d for %.0f s, cores %d, load before: %s" % (
            args.clients, args.seconds, os.cpu_count(), " ".join("%.2f" % x for x in os.getloadavg())))
        # One server on SQLite.
        server = Server(*LIMITS)
        try:
            os.makedirs(os.path.join(folder, "sqlite"))
            games = make_tapes(server, os.path.join(folder, "sqlite"), args.tapes, args.frames)
            server.advance(2 * HOUR)
            answers, acknowledged = asyncio.run(run_load([server.port], games, args.clients, args.seconds))
            kept = [row[0] for row in _sqlite_ids(server)]
            report("one server, SQLite", answers, acknowledged, kept, args.seconds)
        finally:
            server.close()
        # Two servers on one PostgreSQL.
        cluster = Cluster()
        database = new_database(cluster.url)
        a = Server(*LIMITS, postgres=database)
        b = Server(*LIMITS, postgres=database)
        try:
            os.makedirs(os.path.join(folder, "postgres"))
            games = make_tapes(a, os.path.join(folder, "postgres"), args.tapes, args.frames)
            for s in (a, b):
                s.advance(2 * HOUR)
            answers, acknowledged = asyncio.run(run_load([a.port, b.port], games, args.clients, args.seconds))
            kept = Server.psql(database, "SELECT id FROM games").split()
            report("two servers, one PostgreSQL", answers, acknowledged, kept, args.seconds)
        finally:
            a.close()
            b.close()
    finally:
        if cluster:
            cluster.close()
        shutil.rmtree(folder, ignore_errors=True)


def _sqlite_ids(server):
    import sqlite3
    with sqlite3.connect(os.path.join(server.data, "leaderboard.sqlite")) as db:
        return db.execute("SELECT id FROM games").fetchall()


if __name__ == "__main__":
    main()
