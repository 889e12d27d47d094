#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Several servers on one PostgreSQL (a cluster of the test's own), and the faults a
deployment meets: PostgreSQL restarted, a server killed, SQLite's disk full. Whatever
happens, every game a server acknowledged with 201 is kept, and no ticket is used up
without its game."""

import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from postgres_cluster import Cluster  # noqa: E402
from server_harness import Server, make_tape, new_database, wait_for  # noqa: E402

HOUR = 3_600_000
cluster = None


def setUpModule():
    global cluster
    cluster = Cluster()


def tearDownModule():
    cluster.close()


class Pair(unittest.TestCase):
    """Two servers on one fresh database."""

    def setUp(self):
        self.tapes = tempfile.mkdtemp(prefix="torvane-tapes-")
        self.addCleanup(shutil.rmtree, self.tapes, True)
        database = new_database(cluster.url)
        self.a = Server(postgres=database)
        self.addCleanup(self.a.close)
        self.b = Server(postgres=database)
        self.addCleanup(self.b.close)
        self.database = database

    def advance(self, ms):
        for s in (self.a, self.b):
            s.advance(ms)

    def tapes_of(self, player, seeds, frames=300, at=None):
        """Valid tapes on tickets issued by `at` (A unless told), the clocks moved past them."""
        issuer = at or self.a
        made = []
        for seed in seeds:
            ticket = issuer.ticket(player["token"])
            made.append(make_tape(self.tapes, seed, frames, ticket)[0])
        self.advance(HOUR)
        return made

    def sql(self, statement):
        return Server.psql(self.database, statement).strip()

    def assert_whole(self, acknowledged):
        """Every acknowledged game is kept and on the board; no ticket used without a game."""
        kept = set(self.sql("SELECT id FROM games").split())
        self.assertLessEqual(set(acknowledged), kept)
        self.assertEqual(self.sql("SELECT COUNT(*) FROM tickets t WHERE used_ms IS NOT NULL AND "
                                  "NOT EXISTS (SELECT 1 FROM games g WHERE g.ticket_id = t.id)"), "0")
        self.assertEqual(self.sql("SELECT COUNT(*) FROM games g WHERE NOT EXISTS "
                                  "(SELECT 1 FROM tapes t WHERE t.sha256 = g.tape_sha256)"), "0")
        board = self.a.request("GET", "/api/v1/boards/all?limit=100").json()["entries"]
        best = self.sql("SELECT game_id FROM best WHERE period = 0").split()
        self.assertEqual(sorted(e["game"] for e in board), sorted(best))


class Load:
    """Tapes sent in turn to the servers on a thread of its own, each answer noted."""

    def __init__(self, servers, player, tapes):
        self.servers = servers
        self.player = player
        self.tapes = list(enumerate(tapes))
        self.answers = []  # (tape index, server, status, game id or None)
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        turn = 0
        for i, tape in self.tapes:
            if self.stopping.is_set():
                return
            server = self.servers[turn % len(self.servers)]
            turn += 1
            try:
                answer = server.submit(self.player["token"], tape)
                game = answer.json()["entry"]["game"] if answer.status in (200, 201) else None
                self.answers.append((i, server, answer.status, game))
            except OSError:
                self.answers.append((i, server, None, None))
            try:
                self.answers.append((None, server, server.request("GET", "/api/v1/boards/all").status,
                                     None))
            except OSError:
                self.answers.append((None, server, None, None))

    def stop(self):
        self.stopping.set()
        self.thread.join(timeout=600)

    def count(self, status):
        return sum(1 for a in self.answers if a[2] == status)

    def acknowledged(self):
        return [a[3] for a in self.answers if a[2] == 201]

    def unanswered(self):
        """Tapes whose sending ended in anything but an entry: they may be sent again."""
        done = {a[0] for a in self.answers if a[2] in (200, 201)}
        return [i for i, _ in self.tapes if i not in done]


class SharedDatabase(Pair):
    def test_a_ticket_from_one_is_redeemed_at_the_other_and_both_read_alike(self):
        ann = self.a.new_player("Ann")
        bob = self.b.new_player("Bob")
        (ann_tape,) = self.tapes_of(ann, [1], at=self.a)
        (bob_tape,) = self.tapes_of(bob, [2], at=self.b)
        self.assertEqual(self.b.submit(ann["token"], ann_tape).status, 201)
        self.assertEqual(self.a.submit(bob["token"], bob_tape).status, 201)
        # The same tape again at the first: the same entry.
        self.assertEqual(self.a.submit(ann["token"], ann_tape).status, 200)
        for board in ["all?limit=100", "week?limit=100", "all?around=" + bob["id"]]:
            with self.subTest(board):
                one = self.a.request("GET", "/api/v1/boards/" + board)
                other = self.b.request("GET", "/api/v1/boards/" + board)
                self.assertEqual(one.status, 200)
                self.assertEqual(one.json(), other.json())
                self.assertEqual(len(one.json()["entries"]), 2)
        # What one changes the other answers at once: a name, and a player gone.
        self.assertEqual(self.a.request("PATCH", "/api/v1/players/" + ann["id"], {"name": "Annie"},
                                        token=ann["token"]).status, 200)
        names = [e["name"] for e in self.b.request("GET", "/api/v1/boards/all").json()["entries"]]
        self.assertIn("Annie", names)
        self.assertEqual(self.b.request("DELETE", "/api/v1/players/" + ann["id"],
                                        token=ann["token"]).status, 204)
        self.assertEqual(self.a.request("GET", "/api/v1/players/" + ann["id"]).status, 404)
        self.assertEqual(self.a.request("POST", "/api/v1/tickets", token=ann["token"]).status, 401)

    def test_the_same_tape_sent_to_both_at_once_makes_one_entry(self):
        ann = self.a.new_player("Ann")
        tapes = self.tapes_of(ann, range(10, 16), frames=1500)
        for n, tape in enumerate(tapes):
            with self.subTest(tape=n):
                answers = [None, None]
                start = threading.Barrier(2)

                def send(i, server):
                    start.wait()
                    answers[i] = server.submit(ann["token"], tape)

                both = [threading.Thread(target=send, args=(i, s)) for i, s in enumerate((self.a, self.b))]
                for t in both:
                    t.start()
                for t in both:
                    t.join(timeout=300)
                self.assertEqual(sorted(a.status for a in answers), [200, 201], answers)
                self.assertEqual(answers[0].json()["entry"], answers[1].json()["entry"])
        self.assertEqual(self.sql("SELECT COUNT(*) FROM games"), str(len(tapes)))
        self.assert_whole([])


class Faults(Pair):
    def test_postgres_restarted_while_serving(self):
        ann = self.a.new_player("Ann")
        tapes = self.tapes_of(ann, range(100, 160))
        load = Load([self.a, self.b], ann, tapes)
        try:
            wait_for(lambda: load.count(201) >= 5, timeout=300, what="games recorded")
            cluster.stop()
            for s in (self.a, self.b):
                answer = s.request("GET", "/api/v1/boards/all")
                self.assertEqual((answer.status, answer.code()), (503, "unavailable"))
                self.assertIn("retry-after", answer.headers)
            before = load.count(201)
            cluster.start()
            # Each server finds PostgreSQL again by itself.
            for s in (self.a, self.b):
                wait_for(lambda: s.request("GET", "/api/v1/boards/all").status == 200, timeout=120,
                         what="the board again")
            wait_for(lambda: load.count(201) >= before + 5 or not load.thread.is_alive(),
                     timeout=300, what="games recorded again")
        finally:
            if not cluster.running:
                cluster.start()
            load.stop()
        self.assertGreater(load.count(503), 0)
        self.assertEqual({a[2] for a in load.answers} - {200, 201, 503}, set(), load.answers)
        for s in (self.a, self.b):
            self.assertIsNone(s.process.poll())
        # What was refused goes in when sent again: nothing was left half-written. A worker
        # whose connection PostgreSQL cut answers 503 once more before it opens a new one.
        for i in load.unanswered():
            answer = wait_for(lambda: (lambda a: a if a.status != 503 else None)(
                self.b.submit(ann["token"], tapes[i])), timeout=120, what="an answer")
            self.assertIn(answer.status, (200, 201), answer)
        self.assertEqual(self.sql("SELECT COUNT(*) FROM games"), str(len(tapes)))
        self.assert_whole(load.acknowledged())

    def test_one_server_killed_while_the_other_serves(self):
        ann = self.a.new_player("Ann")
        tapes = self.tapes_of(ann, range(200, 240))
        load = Load([self.a, self.b], ann, tapes)
        try:
            wait_for(lambda: load.count(201) >= 6, timeout=300, what="games recorded")
            self.a.process.send_signal(signal.SIGKILL)
            self.a.process.wait(timeout=60)
            wait_for(lambda: not load.thread.is_alive(), timeout=600, what="the tapes sent")
        finally:
            load.stop()
        for_b = [a for a in load.answers if a[1] is self.b]
        self.assertEqual({a[2] for a in for_b} - {200, 201}, set(), for_b)
        for i in load.unanswered():
            self.assertIn(self.b.submit(ann["token"], tapes[i]).status, (200, 201))
        self.assertEqual(self.sql("SELECT COUNT(*) FROM games"), str(len(tapes)))
        self.a.request = self.b.request  # the board is read from the one left
        self.assert_whole(load.acknowledged())


class FullDisk(unittest.TestCase):
    def test_sqlite_on_a_full_disk_refuses_and_stays_whole(self):
        folder = tempfile.mkdtemp(prefix="torvane-full-")
        self.addCleanup(shutil.rmtree, folder, True)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=3m", "tmpfs", folder],
                                 capture_output=True, text=True)
        if mounted.returncode != 0:
            print("no small disk to fill: mount refused (%s)" % mounted.stderr.strip(), file=sys.stderr)
            self.skipTest("mount refused: " + mounted.stderr.strip())
        self.addCleanup(subprocess.run, ["umount", "-l", folder])
        s = Server(data=os.path.join(folder, "data"))
        self.addCleanup(s.close)
        kept = s.new_player("Kept")
        filler = os.path.join(folder, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(fd)
        refused = None
        for n in range(10_000):
            answer = s.request("POST", "/api/v1/players", {"name": "Player %d" % n})
            if answer.status != 201:
                refused = answer
                break
        self.assertIsNotNone(refused, "the disk never filled")
        self.assertEqual((refused.status, refused.code()), (503, "unavailable"), refused)
        self.assertIn("retry-after", refused.headers)
        # Reads are served, and the file is whole.
        self.assertEqual(s.request("GET", "/api/v1/players/" + kept["id"]).json()["name"], "Kept")
        self.assertEqual(s.request("GET", "/api/v1/boards/all").status, 200)
        with sqlite3.connect(os.path.join(s.data, "leaderboard.sqlite")) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
        # Room again: it writes again, by itself.
        os.remove(filler)
        self.assertEqual(s.request("POST", "/api/v1/players", {"name": "Later"}).status, 201)
        self.assertEqual(s.stop(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
