#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The leaderboard's page in Debian's headless chromium: the boards with their thumbnails,
a name that is a script shown as text and never run, the replay's link served with the
replay's type."""

import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from server_harness import Server, make_tape  # noqa: E402

CHROMIUM = shutil.which("chromium")
HOUR = 3_600_000
SCRIPT_NAME = "<script>alert(1)</script>"
IMG_NAME = "<img src=x onerror=alert(2)>"
# Were it markup, it would retitle the page as it loads.
SVG_NAME = "<svg onload=document.title=1>"


def browse(url, *what):
    profile = tempfile.mkdtemp(prefix="torvane-chromium-")
    try:
        done = subprocess.run(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--no-first-run", "--user-data-dir=" + profile,
             "--hide-scrollbars", "--virtual-time-budget=5000", *what, url],
            capture_output=True, text=True, timeout=180)
        return done
    finally:
        shutil.rmtree(profile, ignore_errors=True)


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []
        self.images = []
        self.scripts = 0
        self.names = []
        self._in_name = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "a":
            self.links.append(attrs.get("href"))
        if tag == "img":
            self.images.append(attrs.get("src"))
        if tag == "script":
            self.scripts += 1
        if tag == "td" and attrs.get("class") == "name":
            self._in_name = True
            self.names.append("")

    def handle_endtag(self, tag):
        if tag == "td":
            self._in_name = False

    def handle_data(self, data):
        if self._in_name:
            self.names[-1] += data


@unittest.skipUnless(CHROMIUM, "needs chromium")
class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        # Closed however the class ends, a failed set-up included.
        cls.addClassCleanup(cls.server.close)
        cls.tapes = tempfile.mkdtemp(prefix="torvane-tapes-")
        cls.addClassCleanup(shutil.rmtree, cls.tapes, True)
        for seed, name in [(51, "Ann"), (52, SCRIPT_NAME), (53, IMG_NAME), (54, "小明"), (55, SVG_NAME)]:
            player = cls.server.new_player(name)
            ticket = cls.server.ticket(player["token"])
            tape, _ = make_tape(cls.tapes, seed, 1800, ticket)
            cls.server.advance(HOUR)
            answer = cls.server.submit(player["token"], tape)
            assert answer.status == 201, answer

    def url(self, path="/"):
        return "http://127.0.0.1:%d%s" % (self.server.port, path)

    def test_the_dom_shows_names_as_text_and_runs_nothing(self):
        done = browse(self.url(), "--dump-dom")
        self.assertEqual(done.returncode, 0, done.stderr)
        dom = Links()
        dom.feed(done.stdout)
        self.assertIn("<title>Torvane leaderboard</title>", done.stdout, "a script changed the title")
        self.assertEqual(dom.scripts, 0)
        self.assertIn(SCRIPT_NAME, dom.names)
        self.assertIn(IMG_NAME, dom.names)
        self.assertIn(SVG_NAME, dom.names)
        self.assertIn("小明", dom.names)
        self.assertNotIn("<svg", done.stdout)
        # Both boards list the five games, each with its thumbnail, replay and video.
        self.assertEqual(len(dom.names), 10)
        self.assertEqual(len(dom.images), 10)
        replays = [link for link in dom.links if link and link.endswith(".tvr")]
        self.assertEqual(len(replays), 10)
        self.assertEqual(len([link for link in dom.links if link and link.endswith(".webm")]), 10)
        answer = self.server.request("GET", replays[0])
        self.assertEqual(answer.status, 200)
        self.assertEqual(answer.headers["content-type"], "application/x-torvane-replay")
        self.assertIn("attachment", answer.headers["content-disposition"])

    def test_a_screenshot_shows_the_boards_with_their_thumbnails(self):
        artifacts = os.environ.get("TORVANE_ARTIFACTS", tempfile.mkdtemp())
        os.makedirs(artifacts, exist_ok=True)
        shot = os.path.join(artifacts, "leaderboard_page.png")
        if os.path.exists(shot):
            os.remove(shot)
        done = browse(self.url(), "--screenshot=" + shot, "--window-size=1100,1500")
        self.assertTrue(os.path.exists(shot), done.stderr)
        # The browser asked for every thumbnail and got each.
        thumbnails = [line for line in self.server.log if '.png" 200 ' in line]
        self.assertGreaterEqual(len(thumbnails), 5, "".join(self.server.log[-20:]))
        self.assertFalse([line for line in self.server.log if '.png" 5' in line])
        # The picture is the page: much more than a blank sheet (ImageMagick counts its colours).
        colours = subprocess.run(["identify", "-format", "%k", shot], capture_output=True, text=True)
        if colours.returncode == 0:
            self.assertGreater(int(colours.stdout), 50)
        print("screenshot:", shot)


if __name__ == "__main__":
    unittest.main(verbosity=2)
