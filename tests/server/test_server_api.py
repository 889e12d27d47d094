#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The leaderboard's API end to end: the built server on loopback with SQLite, tapes
from the generator, the clock set by the test."""

import os
import re
import shutil
import socket
import sqlite3
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from server_harness import POSTGRES, Server, make_tape, ms_of, wait_for  # noqa: E402

HOUR = 3_600_000
DAY = 24 * HOUR


class Base(unittest.TestCase):
    options = ()

    @classmethod
    def setUpClass(cls):
        cls.server = Server(*cls.options)
        # Closed however the class ends, a failed set-up included.
        cls.addClassCleanup(cls.server.close)
        cls.tapes = tempfile.mkdtemp(prefix="torvane-tapes-")
        cls.addClassCleanup(shutil.rmtree, cls.tapes, True)

    def played(self, player, seed, frames=1500, end="exit"):
        """A game played on a fresh ticket of `player`, the clock moved on past its length."""
        ticket = self.server.ticket(player["token"])
        tape, _ = make_tape(self.tapes, seed, frames, ticket, end)
        self.server.advance(HOUR)
        return tape, ticket


class Players(Base):
    def test_a_player_is_made_with_a_token_given_once(self):
        answer = self.server.request("POST", "/api/v1/players", {"name": "Ann"})
        self.assertEqual(answer.status, 201)
        player = answer.json()
        self.assertRegex(player["id"], r"^[0-9a-f]{32}$")
        self.assertRegex(player["token"], r"^[0-9a-f]{64}$")
        public = self.server.request("GET", "/api/v1/players/" + player["id"]).json()
        self.assertEqual(public, {"id": player["id"], "name": "Ann"})
        # Only the token's hash is kept.
        stored = self.server.scalar("SELECT token_hash FROM players WHERE id = ?", player["id"])
        self.assertNotEqual(stored, player["token"])
        self.assertNotIn(player["token"], "".join(self.server.log))

    def test_a_token_is_needed_and_must_be_the_players(self):
        ann = self.server.new_player("Ann")
        bob = self.server.new_player("Bob")
        path = "/api/v1/players/" + ann["id"]
        cases = [
            (None, 401, "no_token"),
            ("0" * 64, 401, "bad_token"),
            ("not hex", 401, "no_token"),
            (bob["token"], 403, "not_yours"),
        ]
        for token, status, code in cases:
            with self.subTest(token=token):
                answer = self.server.request("PATCH", path, {"name": "Mallory"}, token=token)
                self.assertEqual((answer.status, answer.code()), (status, code))
        self.assertEqual(self.server.request("GET", path).json()["name"], "Ann")

    def test_hostile_names(self):
        kept = [
            "<script>alert(1)</script>",
            "Robert'); DROP TABLE players;--",
            "\" OR 1=1 --",
            "%s%n%x",
            "名字",
        ]
        for name in kept:
            with self.subTest(name=name):
                answer = self.server.request("POST", "/api/v1/players", {"name": name})
                self.assertEqual(answer.status, 201)
                self.assertEqual(answer.json()["name"], name)
        refused = [
            ("", "empty"),
            ("   ", "empty"),
            ("a" * 10_000, "longer than"),
            ("a\x00b", "control"),
            ("a\x1b[31mred", "control"),
            ("evil\u202etxt.exe", "U+202E"),
            ("a\u2066b", "U+2066"),
            ("zero\u200bwidth", "U+200B"),
            ("line\u2028break", "U+2028"),
        ]
        for name, reason in refused:
            with self.subTest(name=name[:20]):
                answer = self.server.request("POST", "/api/v1/players", {"name": name})
                self.assertEqual((answer.status, answer.code()), (400, "bad_name"))
                self.assertIn(reason, answer.json()["error"]["reason"])
        for body in [b"", b"{", b"[]", b'{"name": 5}', b"\xff\xfe"]:
            with self.subTest(body=body):
                answer = self.server.request("POST", "/api/v1/players", body)
                self.assertEqual(answer.status, 400)
        # The table is whole.
        self.assertGreaterEqual(self.server.scalar("SELECT COUNT(*) FROM players"), len(kept))


class Games(Base):
    def test_a_game_on_a_ticket_is_ranked_and_the_same_tape_again_is_the_same_entry(self):
        ann = self.server.new_player("Ann")
        tape, ticket = self.played(ann, 3)
        self.assertRegex(ticket["seed"], r"^[0-9a-f]{16}$")
        first = self.server.submit(ann["token"], tape)
        self.assertEqual(first.status, 201, first)
        entry = first.json()["entry"]
        self.assertEqual(entry["name"], "Ann")
        self.assertGreater(entry["frames"], 0)
        self.assertEqual(first.json()["week"], "2026-12-14")
        again = self.server.submit(ann["token"], tape)
        self.assertEqual(again.status, 200)
        self.assertEqual(again.json()["entry"], entry)
        board = self.server.request("GET", "/api/v1/boards/all?limit=100").json()
        mine = [e for e in board["entries"] if e["player"] == ann["id"]]
        self.assertEqual(len(mine), 1)
        self.assertEqual(mine[0]["score"], entry["score"])
        self.assertEqual(mine[0]["rank"], first.json()["ranks"]["all_time"])
        # The tape kept is served with the replay's type, and still checks.
        served = self.server.request("GET", "/games/%s.tvr" % entry["game"])
        self.assertEqual(served.status, 200)
        self.assertEqual(served.headers["content-type"], "application/x-torvane-replay")
        check = self.server.request("POST", "/api/v1/check", served.body).json()
        self.assertTrue(check["verifies"], check)
        self.assertEqual(check["score"], entry["score"])

    def test_the_kept_tape_has_no_other_names(self):
        ann = self.server.new_player("Ann")
        tape, _ = self.played(ann, 4)
        entry = self.server.submit(ann["token"], tape).json()["entry"]
        kept = self.server.request("GET", "/games/%s.tvr" % entry["game"]).body
        sent_names = re.findall(rb"^score \d+ \d+ (.*)$", tape, re.M)
        kept_names = re.findall(rb"^score \d+ \d+ (.*)$", kept, re.M)
        self.assertTrue(any(n != b"= =" for n in sent_names), sent_names)
        self.assertTrue(all(n == b"= =" for n in kept_names), kept_names)

    def test_every_refusal_says_why(self):
        ann = self.server.new_player("Ann")
        bob = self.server.new_player("Bob")
        good, ticket = self.played(ann, 5)

        def edited(old, new):
            self.assertIn(old, good)
            return good.replace(old, new, 1)

        end_line = re.search(rb"^\d+ end \S+ (\d+) .*$", good, re.M)
        key = good.index(b" k L 1\n", len(good) // 3)
        other_key = good[:key + 3] + b"R" + good[key + 4:]
        fresh, fresh_ticket = self.played(ann, 6)
        wrong_seed = dict(fresh_ticket, seed="%016x" % (int(fresh_ticket["seed"], 16) ^ 1))
        forged_seeds, _ = make_tape(self.tapes, 7, 1500, wrong_seed)
        free, _ = make_tape(self.tapes, 8, 1500, None)
        unknown, _ = make_tape(self.tapes, 9, 1500, {"id": "ab" * 16, "seed": "0123456789abcdef"})
        cases = [
            ("a forged score", good[:end_line.start(1)] + b"999999" + good[end_line.end(1):], 422, "diverges"),
            ("an edited input", other_key, 422, "diverges"),
            ("a cut tape", good[: len(good) // 2], 422, "cut_off"),
            ("another rules version", edited(b"\nrules 1\n", b"\nrules 2\n"), 422, "rules_version"),
            ("no replay at all", b"GIF89a" + bytes(range(256)), 422, "unreadable"),
            ("no ticket", free, 422, "no_ticket"),
            ("a ticket not issued here", unknown, 422, "unknown_ticket"),
            ("seeds that do not follow", forged_seeds, 422, "seeds"),
        ]
        for name, tape, status, code in cases:
            with self.subTest(name):
                answer = self.server.submit(ann["token"], tape)
                self.assertEqual((answer.status, answer.code()), (status, code), answer)
                self.assertTrue(answer.json()["error"]["reason"])
        # None of them used the ticket: the good tape still goes in.
        self.assertEqual(self.server.submit(ann["token"], good).status, 201)

    def test_ticket_refusals(self):
        ann = self.server.new_player("Ann")
        bob = self.server.new_player("Bob")
        # Another player's ticket, and another player's game.
        tape, _ = self.played(ann, 10)
        answer = self.server.submit(bob["token"], tape)
        self.assertEqual((answer.status, answer.code()), (403, "foreign_ticket"))
        self.assertEqual(self.server.submit(ann["token"], tape).status, 201)
        answer = self.server.submit(bob["token"], tape)
        self.assertEqual((answer.status, answer.code()), (403, "other_players_tape"))
        # A used ticket: another game on it.
        ticket = self.server.ticket(ann["token"])
        one, _ = make_tape(self.tapes, 11, 1200, ticket)
        two, _ = make_tape(self.tapes, 12, 1200, ticket)
        self.server.advance(HOUR)
        self.assertEqual(self.server.submit(ann["token"], one).status, 201)
        answer = self.server.submit(ann["token"], two)
        self.assertEqual((answer.status, answer.code()), (409, "used_ticket"))
        # A game longer than the time since its ticket.
        ticket = self.server.ticket(ann["token"])
        quick, line = make_tape(self.tapes, 13, 1500, ticket)
        played_ms = int(re.search(r"played_ms=(\d+)", line).group(1))
        self.server.advance(played_ms // 2)
        answer = self.server.submit(ann["token"], quick)
        self.assertEqual((answer.status, answer.code()), (422, "longer_than_ticket"))
        self.server.advance(played_ms)
        self.assertEqual(self.server.submit(ann["token"], quick).status, 201)
        # An expired ticket.
        ticket = self.server.ticket(ann["token"])
        late, _ = make_tape(self.tapes, 14, 1200, ticket)
        self.server.advance(DAY + 1)
        answer = self.server.submit(ann["token"], late)
        self.assertEqual((answer.status, answer.code()), (422, "expired_ticket"))

    def test_a_body_too_large_is_refused_while_read(self):
        ann = self.server.new_player("Ann")
        answer = self.server.submit(ann["token"], b"x" * (4 * 1024 * 1024 + 1))
        self.assertEqual((answer.status, answer.code()), (413, "too_large"))
        # A declared length beyond the bound is refused before the body is sent.
        with socket.create_connection(("127.0.0.1", self.server.port), timeout=30) as s:
            s.sendall(b"POST /api/v1/check HTTP/1.1\r\nHost: x\r\nContent-Length: 999999999\r\n\r\n")
            self.assertIn(b" 413 ", s.recv(200))
        # A body sent in chunks is cut where it passes the bound.
        with socket.create_connection(("127.0.0.1", self.server.port), timeout=30) as s:
            s.sendall(b"POST /api/v1/players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n")
            reply = b""
            try:
                for _ in range(64):
                    s.sendall(b"4000\r\n" + b"a" * 0x4000 + b"\r\n")
            except OSError:
                pass
            reply = s.recv(200)
            self.assertIn(b" 413 ", reply)

    def test_check_verifies_without_ranking(self):
        free, line = make_tape(self.tapes, 15, 1200, None)
        score = int(re.search(r"score=(\d+)", line).group(1))
        before = self.server.request("GET", "/api/v1/boards/all?limit=100").json()["entries"]
        answer = self.server.request("POST", "/api/v1/check", free)
        self.assertEqual(answer.status, 200)
        self.assertEqual(answer.json()["verifies"], True)
        self.assertEqual(answer.json()["score"], score)
        bad = self.server.request("POST", "/api/v1/check", free[: len(free) // 2]).json()
        self.assertEqual((bad["verifies"], bad["code"]), (False, "cut_off"))
        self.assertEqual(self.server.request("GET", "/api/v1/boards/all?limit=100").json()["entries"], before)

    def test_rename_and_delete(self):
        ann = self.server.new_player("Ann")
        tape, _ = self.played(ann, 16)
        entry = self.server.submit(ann["token"], tape).json()["entry"]
        renamed = self.server.request("PATCH", "/api/v1/players/" + ann["id"], {"name": "Annie"},
                                      token=ann["token"])
        self.assertEqual(renamed.status, 200)
        board = self.server.request("GET", "/api/v1/boards/all?around=" + ann["id"]).json()["entries"]
        self.assertIn("Annie", [e["name"] for e in board])
        self.assertEqual(self.server.request("DELETE", "/api/v1/players/" + ann["id"], token=ann["token"]).status,
                         204)
        for path in ["/api/v1/players/" + ann["id"], "/api/v1/games/" + entry["game"],
                     "/games/%s.tvr" % entry["game"]]:
            with self.subTest(path):
                self.assertEqual(self.server.request("GET", path).status, 404)
        for board in ["all", "week"]:
            entries = self.server.request("GET", "/api/v1/boards/%s?limit=100" % board).json()["entries"]
            self.assertNotIn(ann["id"], [e["player"] for e in entries])
        for table in ["games", "tickets", "best"]:
            self.assertEqual(self.server.scalar("SELECT COUNT(*) FROM %s WHERE player_id = ?" % table, ann["id"]), 0)
        self.assertEqual(self.server.scalar("SELECT COUNT(*) FROM tapes WHERE sha256 NOT IN "
                                            "(SELECT tape_sha256 FROM games)"), 0)
        # The token is no one's now.
        self.assertEqual(self.server.request("POST", "/api/v1/tickets", token=ann["token"]).status, 401)


class Boards(Base):
    def test_ties_share_a_rank_in_the_order_reached_and_the_week_turns_on_monday(self):
        s = self.server
        s.set_clock(ms_of("2026-12-20T20:00:00"))  # a Sunday
        players = [s.new_player(n) for n in ["First", "Second", "Third"]]
        # The same short game on each one's ticket: equal scores.
        scores = []
        for i, p in enumerate(players):
            tape, _ = self.played(p, 20, frames=60)
            answer = s.submit(p["token"], tape)
            self.assertEqual(answer.status, 201, answer)
            scores.append(answer.json()["entry"]["score"])
            s.advance(60_000)
        self.assertEqual(len(set(scores)), 1, scores)
        self.assertLess(s.clock_ms, ms_of("2026-12-21T00:00:00"))
        week = s.request("GET", "/api/v1/boards/week?limit=100").json()
        self.assertEqual(week["week"], "2026-12-14")
        ours = [e for e in week["entries"] if e["player"] in {p["id"] for p in players}]
        self.assertEqual([e["name"] for e in ours], ["First", "Second", "Third"])
        self.assertEqual(len({e["rank"] for e in ours}), 1)
        # Monday 00:00 UTC: a new week, empty; the last one stays readable, and all time keeps all.
        s.set_clock(ms_of("2026-12-21T00:00:00"))
        now = s.request("GET", "/api/v1/boards/week").json()
        self.assertEqual((now["week"], now["entries"]), ("2026-12-21", []))
        last = s.request("GET", "/api/v1/boards/week?week=2026-12-20&limit=100").json()
        self.assertEqual(len(last["entries"]), len(week["entries"]))
        around = s.request("GET", "/api/v1/boards/all?side=1&around=" + players[1]["id"]).json()["entries"]
        self.assertIn(players[1]["id"], [e["player"] for e in around])
        self.assertLessEqual(len(around), 3)
        # A better game later this week: on this week's board, and all time's best replaced.
        tape, _ = self.played(players[2], 21, frames=2500)
        better = s.submit(players[2]["token"], tape).json()
        if better["entry"]["score"] > scores[0]:
            self.assertEqual(better["ranks"]["week"], 1)
            allt = s.request("GET", "/api/v1/boards/all?limit=100").json()["entries"]
            mine = [e for e in allt if e["player"] == players[2]["id"]]
            self.assertEqual([e["game"] for e in mine], [better["entry"]["game"]])

    def test_bad_queries_and_ids(self):
        cases = [
            ("/api/v1/boards/all?limit=0", 400),
            ("/api/v1/boards/all?limit=100000", 400),
            ("/api/v1/boards/all?offset=-1", 400),
            ("/api/v1/boards/week?week=yesterday", 400),
            ("/api/v1/boards/month", 404),
            ("/api/v1/boards/all?around=../../etc", 404),
            ("/api/v1/players/" + "A" * 32, 404),
            ("/api/v1/players/../../leaderboard.sqlite", 404),
            ("/api/v1/games/%2e%2e%2f%2e%2e%2fleaderboard.sqlite", 404),
            ("/games/../leaderboard.sqlite", 404),
            ("/games/..%2fleaderboard.sqlite.tvr", 404),
            ("/games/" + "0" * 31 + ".tvr", 404),
            ("/games/" + "0" * 33 + ".tvr", 404),
            ("/games/" + "0" * 32 + ".exe", 404),
            ("/games/" + "0" * 32 + ".tvr", 404),
            ("/games/" + "0" * 32 + ".tvr/", 404),
            ("/nothing", 404),
        ]
        files = sorted(os.listdir(self.server.data))
        for path, status in cases:
            with self.subTest(path):
                self.assertEqual(self.server.request("GET", path).status, status)
        self.assertEqual(sorted(os.listdir(self.server.data)), files)


class Limits(unittest.TestCase):
    def test_creations_are_limited_per_address_with_a_retry_after(self):
        with_proxy = Server("--players-per-hour", "2", "--trusted-proxy", "127.0.0.1")
        without = Server("--players-per-hour", "2")
        try:
            for s in (with_proxy, without):
                for _ in range(2):
                    self.assertEqual(s.request("POST", "/api/v1/players", {"name": "x"}).status, 201)
            answer = without.request("POST", "/api/v1/players", {"name": "x"},
                                     headers={"X-Forwarded-For": "192.0.2.7"})
            self.assertEqual((answer.status, answer.code()), (429, "rate_limited"))
            self.assertGreater(int(answer.headers["retry-after"]), 0)
            # Behind the trusted proxy each client has its own bucket.
            answer = with_proxy.request("POST", "/api/v1/players", {"name": "x"},
                                        headers={"X-Forwarded-For": "192.0.2.7"})
            self.assertEqual(answer.status, 201)
            self.assertEqual(with_proxy.request("POST", "/api/v1/players", {"name": "x"}).status, 429)
            # An hour on, the bucket is full again.
            without.advance(HOUR)
            self.assertEqual(without.request("POST", "/api/v1/players", {"name": "x"}).status, 201)
        finally:
            with_proxy.close()
            without.close()

    def test_tickets_per_player(self):
        s = Server("--tickets-per-hour", "1")
        try:
            p = s.new_player()
            s.ticket(p["token"])
            answer = s.request("POST", "/api/v1/tickets", token=p["token"])
            self.assertEqual((answer.status, answer.code()), (429, "rate_limited"))
            self.assertIn("retry-after", answer.headers)
        finally:
            s.close()

    def test_slow_clients_and_large_headers_are_cut_off_while_boards_are_read(self):
        s = Server("--request-timeout", "2")
        try:
            slow = []
            for _ in range(20):
                c = socket.create_connection(("127.0.0.1", s.port), timeout=60)
                c.sendall(b"GET /api/v1/boards/all HTTP/1.1\r\nHost: x\r\n")
                slow.append(c)
            started = time.monotonic()
            self.assertEqual(s.request("GET", "/api/v1/boards/all").status, 200)
            for c in slow:
                try:
                    c.sendall(b"X-Slow: 1\r\n")
                    while c.recv(100):
                        pass
                except OSError:
                    pass
            self.assertLess(time.monotonic() - started, 30)
            answer = s.request("GET", "/healthz", headers={"X-Big": "a" * 20_000})
            self.assertEqual(answer.status, 431)
        finally:
            s.close()

    def test_sigterm_finishes_the_game_in_hand(self):
        s = Server()
        try:
            p = s.new_player()
            ticket = s.ticket(p["token"])
            # A long game: it is still being played when the signal comes.
            tape, line = make_tape(s.folder, 30, 40000, ticket)
            s.advance(int(re.search(r"played_ms=(\d+)", line).group(1)) + 60_000)
            c = socket.create_connection(("127.0.0.1", s.port), timeout=60)
            c.sendall(b"POST /api/v1/games HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\n"
                      b"Content-Length: %d\r\n\r\n" % (p["token"].encode(), len(tape)) + tape)
            wait_for(lambda: "torvane_verifications_in_progress 1" in s.request("GET", "/metrics").body.decode(),
                     timeout=60, what="the game being played")
            s.process.send_signal(15)
            reply = c.recv(4096)
            self.assertIn(b" 201 ", reply)
            self.assertEqual(s.process.wait(timeout=60), 0)
            self.assertEqual(s.scalar("SELECT COUNT(*) FROM games"), 1)
        finally:
            s.close()


class Files(Base):
    def test_thumbnail_made_once_and_video_in_the_background(self):
        ann = self.server.new_player("Ann")
        tape, _ = self.played(ann, 40, frames=600)
        game = self.server.submit(ann["token"], tape).json()["entry"]["game"]
        png = self.server.request("GET", "/games/%s.png" % game)
        self.assertEqual(png.status, 200)
        self.assertEqual(png.headers["content-type"], "image/png")
        self.assertTrue(png.body.startswith(b"\x89PNG\r\n\x1a\n"))
        self.assertEqual(self.server.request("GET", "/games/%s.png" % game).body, png.body)
        first = self.server.request("GET", "/games/%s.webm" % game)
        self.assertEqual(first.status, 202)
        self.assertIn("retry-after", first.headers)
        video = wait_for(lambda: (lambda a: a if a.status == 200 else None)(
            self.server.request("GET", "/games/%s.webm" % game)), timeout=300, what="the video")
        self.assertEqual(video.headers["content-type"], "video/webm")
        self.assertTrue(video.body.startswith(b"\x1a\x45\xdf\xa3"))

    def test_health_metrics_and_the_page(self):
        self.assertEqual(self.server.request("GET", "/healthz").status, 200)
        self.server.request("POST", "/api/v1/players", {"name": ""})
        metrics = self.server.request("GET", "/metrics")
        self.assertTrue(metrics.headers["content-type"].startswith("text/plain"))
        text = metrics.body.decode()
        for name in ["torvane_http_requests_total", "torvane_verifications_total",
                     'torvane_refusals_total{reason="bad_name"}', "torvane_verification_seconds_count"]:
            self.assertIn(name, text)
        en = self.server.request("GET", "/", headers={"Accept-Language": "en-GB,en;q=0.9"})
        zh = self.server.request("GET", "/", headers={"Accept-Language": "zh-CN,zh;q=0.9,en;q=0.5"})
        self.assertIn(b'lang="en"', en.body)
        self.assertIn("总排行".encode(), zh.body)
        csp = en.headers["content-security-policy"]
        self.assertIn("default-src 'none'", csp)
        self.assertNotIn("unsafe-inline", csp)
        self.assertNotIn(b"<script", en.body.lower())

    def test_one_log_line_per_request_and_never_a_token(self):
        p = self.server.new_player("Logged")
        self.server.request("POST", "/api/v1/tickets", token=p["token"])
        self.server.request("GET", "/healthz?x=1")
        wait_for(lambda: any("/healthz?x=1" in l for l in self.server.log), what="the log line")
        self.assertTrue(all(p["token"] not in line for line in self.server.log))
        self.assertEqual(sum("/healthz?x=1" in l for l in self.server.log), 1)


@unittest.skipIf(POSTGRES, "SQLite's own backup")
class Backup(unittest.TestCase):
    def test_a_backup_taken_while_serving_restores(self):
        s = Server()
        backup = os.path.join(s.folder, "backup.sqlite")
        try:
            ann = s.new_player("Kept")
            import subprocess
            from server_harness import SERVER
            done = subprocess.run([SERVER, "--data", s.data, "--backup", backup], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            s.new_player("Lost")
            self.assertEqual(s.request("DELETE", "/api/v1/players/" + ann["id"], token=ann["token"]).status, 204)
            # The server holds its folder: no restore under it.
            busy = subprocess.run([SERVER, "--data", s.data, "--restore", backup], capture_output=True, text=True)
            self.assertNotEqual(busy.returncode, 0)
            self.assertEqual(s.stop(), 0)
            done = subprocess.run([SERVER, "--data", s.data, "--restore", backup], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            s.start()
            self.assertEqual(s.request("GET", "/api/v1/players/" + ann["id"]).json()["name"], "Kept")
            self.assertEqual(s.request("POST", "/api/v1/tickets", token=ann["token"]).status, 201)
            db = sqlite3.connect(os.path.join(s.data, "leaderboard.sqlite"))
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            self.assertEqual(db.execute("SELECT COUNT(*) FROM players WHERE name = 'Lost'").fetchone()[0], 0)
        finally:
            s.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
