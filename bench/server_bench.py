#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The leaderboard server's speed, printed and never asserted, side by side with the game's
own --verify on the same tapes and the same cores:

  1. games verified per second through HTTP and the database (POST /api/v1/games, each on a
     ticket of its own), against `torvane --verify` run on the same tapes, as many at once
     as there are cores;
  2. board reads per second and their latency (p50, p99) on loopback while every core
     verifies, by wrk (Debian's) or, without it, a small asyncio client;
  3. the server's peak memory (VmHWM).

    cmake -S . -B build -DTORVANE_TESTS=ON && cmake --build build
    /usr/bin/python3 bench/server_bench.py [--games N] [--frames N] [--seconds S]

The programs are taken from build/ or from TORVANE_SERVER, TORVANE_TAPEGEN, TORVANE_BIN. Other
work on the machine moves the figures: measure when it is quiet, and more than once.
"""

import argparse
import asyncio
import concurrent.futures
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "server"))
import server_harness  # noqa: E402
from server_harness import Server  # noqa: E402

BUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build")
server_harness.SERVER = os.environ.get("TORVANE_SERVER", os.path.join(BUILD, "torvane-server"))
server_harness.TAPEGEN = os.environ.get("TORVANE_TAPEGEN", os.path.join(BUILD, "tests", "torvane-tapegen"))
GAME = os.environ.get("TORVANE_BIN", os.path.join(BUILD, "torvane"))
HOUR = 3_600_000


def make_tapes(server, folder, count, frames):
    """`count` tapes, each on a ticket of its own player's, and the players' tokens."""
    tokens = {}
    lines = []
    for i in range(count):
        player = server.new_player("bench%d" % i)
        ticket = server.ticket(player["token"])
        tokens[ticket["id"]] = player["token"]
        lines.append("%s %s\n" % (ticket["id"], ticket["seed"]))
    with open(os.path.join(folder, "tickets"), "w") as f:
        f.writelines(lines)
    out = os.path.join(folder, "tapes")
    os.makedirs(out)
    subprocess.run([server_harness.TAPEGEN, "--tickets", os.path.join(folder, "tickets"), "--frames",
                    str(frames), "--end", "exit", "--out", out], check=True, capture_output=True)
    # tapegen names a ticket's tape after the ticket.
    return [(token, os.path.join(out, ticket + ".tvr")) for ticket, token in tokens.items()]


def verify_directly(tapes, cores):
    def one(path):
        done = subprocess.run([GAME, "--verify", path], capture_output=True, text=True)
        if done.returncode != 0:
            raise SystemExit("--verify refused %s: %s" % (path, done.stderr))
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(cores) as pool:
        list(pool.map(one, tapes))
    return len(tapes) / (time.monotonic() - started)


def check_for(server, paths, seconds, clients):
    """Keeps every core verifying: tapes sent to /api/v1/check, which plays each again."""
    deadline = time.monotonic() + seconds
    bodies = []
    for path in paths:
        with open(path, "rb") as f:
            bodies.append(f.read())

    def one(i):
        while time.monotonic() < deadline:
            server.request("POST", "/api/v1/check", bodies[i % len(bodies)])
    with concurrent.futures.ThreadPoolExecutor(clients) as pool:
        list(pool.map(one, range(clients)))


def submit_all(server, games, clients):
    statuses = []

    def one(game):
        token, path = game
        with open(path, "rb") as f:
            answer = server.submit(token, f.read())
        statuses.append(answer.status)
        if answer.status not in (200, 201):
            print("  refused:", answer, file=sys.stderr)
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(clients) as pool:
        list(pool.map(one, games))
    return len(games) / (time.monotonic() - started), statuses


async def read_boards(port, seconds, connections):
    latencies = []
    deadline = time.monotonic() + seconds
    request = b"GET /api/v1/boards/all HTTP/1.1\r\nHost: bench\r\n\r\n"

    async def client():
        reader, writer = await asyncio.open_connection("127.0.0.1", port)
        while time.monotonic() < deadline:
            started = time.monotonic()
            writer.write(request)
            header = await reader.readuntil(b"\r\n\r\n")
            length = int(re.search(rb"Content-Length: (\d+)", header, re.I).group(1))
            await reader.readexactly(length)
            latencies.append(time.monotonic() - started)
        writer.close()
    started = time.monotonic()
    await asyncio.gather(*(client() for _ in range(connections)))
    return len(latencies) / (time.monotonic() - started), latencies


def wrk_boards(port, seconds, connections):
    done = subprocess.run(["wrk", "-t2", "-c%d" % connections, "-d%ds" % seconds, "--latency",
                           "http://127.0.0.1:%d/api/v1/boards/all" % port], capture_output=True, text=True)
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", done.stdout).group(1))

    def percentile(p):
        m = re.search(r"\s%s%%\s+([\d.]+)(us|ms|s)\b" % p, done.stdout)
        value, unit = float(m.group(1)), m.group(2)
        return value * {"us": 1e-3, "ms": 1, "s": 1e3}[unit]
    return rate, percentile(50), percentile(99)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--games", type=int, default=24)
    parser.add_argument("--frames", type=int, default=20000, help="about ten minutes of play")
    parser.add_argument("--seconds", type=int, default=10)
    parser.add_argument("--connections", type=int, default=32)
    args = parser.parse_args()
    cores = os.cpu_count()
    folder = tempfile.mkdtemp(prefix="torvane-server-bench-")
    limits = ["--players-per-hour", "100000000", "--tickets-per-hour", "100000000",
              "--games-per-hour", "100000000"]
    server = Server(*limits)
    try:
        print("cores: %d, load before: %s" % (cores, " ".join("%.2f" % x for x in os.getloadavg())))
        games = make_tapes(server, folder, args.games * 2, args.frames)
        first, second = games[: args.games], games[args.games:]
        sizes = [os.path.getsize(p) for _, p in games]
        print("tapes: %d of %d frames, %.0f kB each on average" % (len(games), args.frames,
                                                                   statistics.mean(sizes) / 1024))
        server.advance(2 * HOUR)

        direct = verify_directly([p for _, p in first], cores)
        print("torvane --verify, %d at once:         %6.2f games/s" % (cores, direct))
        rate, statuses = submit_all(server, first, cores * 2)
        print("POST /api/v1/games (HTTP + database): %6.2f games/s  (%.0f %% of --verify; %s)"
              % (rate, 100 * rate / direct, ", ".join("%d×%d" % (statuses.count(s), s)
                                                       for s in sorted(set(statuses)))))

        # Board reads while every core verifies.
        submitting = threading.Thread(target=check_for, args=(server, [p for _, p in second], args.seconds + 2,
                                                              cores * 2), daemon=True)
        submitting.start()
        time.sleep(0.5)
        if shutil.which("wrk"):
            reads, p50, p99 = wrk_boards(server.port, args.seconds, args.connections)
            how = "wrk, %d connections" % args.connections
        else:
            reads, latencies = asyncio.run(read_boards(server.port, args.seconds, args.connections))
            latencies.sort()
            p50 = latencies[len(latencies) // 2] * 1000
            p99 = latencies[int(len(latencies) * 0.99)] * 1000
            how = "asyncio, %d connections" % args.connections
        busy = server.request("GET", "/metrics").body.decode()
        print("board reads while verifying (%s): %.0f /s, p50 %.1f ms, p99 %.1f ms" % (how, reads, p50, p99))
        playing = re.search(r"torvane_verifications_in_progress (\d+)", busy)
        print("  tapes being played when the reads ended: %s" % (playing.group(1) if playing else "?"))
        submitting.join()
        with open("/proc/%d/status" % server.process.pid) as f:
            peak = re.search(r"VmHWM:\s+(\d+) kB", f.read()).group(1)
        print("server peak memory: %.0f MB" % (int(peak) / 1024))
    finally:
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
