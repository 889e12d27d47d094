# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The online leaderboard from the game: a player joins from the leaderboard window, plays
with real keys, and finds the game on the real server's board without doing anything more;
a server down loses nothing and never holds the game; a server that never answers freezes
no window; a refusal's reason reaches the desktop; leaving deletes the player there and
here. The games ranked are dealt from the server's tickets, not the tests' fixed seed: a
game given --seed is unranked."""

import os
import stat
import subprocess
import sys

from harness.autoplay import leaderboard_window
from harness.layout import game_menu_point, leaderboard_close_point
from harness.online import (SERVER, NotificationBus, Server, StallingServer, end_senders,
                            outbox, senders_of, settings, settings_path)
from harness.pixels import Shot
from harness.recorded_play import start_replay
from harness.sources import filled, text
from harness.waits import wait_frames, wait_moving, wait_until
from harness.xserver import Game, artifacts_dir, run

ART = artifacts_dir("online")
ONLINE = text("kOnlineLeaderboard")
ZH_NO_TICKET = filled(text("kNotRanked"), text("kRefusedNoTicket"))
EN_NO_TICKET = filled(text("kNotRanked", "en"), text("kRefusedNoTicket", "en"))


def join(game, server, name="Ann"):
    out = game.answer("--join-online", server.url, name)
    assert out.returncode == 0, (out.stdout, out.stderr)
    assert settings(game) and settings(game).get("ticket"), settings(game)


def play_with_keys_and_leave(game):
    """Plays a moment with the arrows and a pause, drops nothing (no record to enter), and
    leaves with Ctrl+X."""
    wait_moving(game, what="the game to play")
    game.hold_until_repeated("Right", 3)
    game.hold_until_repeated("Left", 3)
    game.key("F3")
    game.key("F3")
    wait_frames(game, what="frames after the pause")
    game.key("ctrl+x")
    assert game.wait_exit(30) == 0


def right_click_leaderboard(game):
    game.key("F9")
    board = leaderboard_window(game)
    x, y, w, h = game.geometry(board)
    game.xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 3))
    game.xdotool("click", "3")
    return board


def window_titled(game, title):
    r = game.xdotool("search", "--onlyvisible", "--name", "^" + title + "$", check=False)
    ids = [int(w) for w in r.stdout.split()]
    return ids[0] if ids else None


def shot_of_window(game, wid, name):
    x, y, w, h = game.geometry(wid)
    path = os.path.join(ART, name)
    Shot(game.xvfb, path + ".full.png").crop(x, y, w, h, path)
    return path


def draw_notice(notice, name):
    """The notification as a desktop would draw its lines, for a person to look at."""
    path = os.path.join(ART, name)
    subprocess.run(["convert", "-background", "#333", "-fill", "white", "-font",
                    "WenQuanYi-Micro-Hei", "-pointsize", "18", "-size", "420x",
                    "caption:" + notice[0] + "\n" + notice[1], path], check=True, timeout=60)
    return path


def close_all(game, bus, server):
    """Ends the game, any sender it left, the bus and the server."""
    game.stop()
    end_senders(game.dir)
    if bus:
        bus.stop()
    server.close()


def test_joined_from_the_leaderboard_window_a_game_lands_on_the_board(xvfb):
    server = Server()
    game = Game(xvfb, seed=None)
    bus = None
    try:
        bus = NotificationBus(game.dir)
        game.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        game.start()
        wait_moving(game, what="the game to play")
        board = right_click_leaderboard(game)
        wait_until(lambda: len(game.other_windows()) >= 2, 30, what="the menu")
        game.key("Down")
        game.key("Return")
        consent = wait_until(lambda: window_titled(game, text("kConsentTitle")), 30, what="the consent box")
        game.focus(consent)
        game.xdotool("type", "--delay", "20", server.url)
        game.key("Tab")
        game.xdotool("type", "--delay", "20", "Ann")
        shot_of_window(game, consent, "consent-zh_CN.png")
        game.key("Return")
        wait_until(lambda: settings(game) and settings(game).get("ticket"), 60,
                   what="the player and its first ticket kept")
        kept = settings(game)
        assert kept["server"] == server.url and kept["name"] == "Ann", kept
        assert stat.S_IMODE(os.stat(settings_path(game)).st_mode) == 0o600
        assert stat.S_IMODE(os.stat(os.path.dirname(settings_path(game))).st_mode) == 0o700
        wait_until(lambda: (ONLINE, filled(text("kJoined"), "Ann")) in bus.notices(), 30,
                   what="the joined notification")
        # The token never reaches the game's output.
        assert kept["token"] not in open(game.log, errors="replace").read()
        ticket = kept["ticket"]["id"]
        game.click(*leaderboard_close_point(game.geometry(board)))
        wait_until(lambda: not game.other_windows(), 30, what="the leaderboard to close")
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        assert server.board() == [], "a game begun before joining was sent"

        # The next game is dealt from the ticket, and is played, sent and ranked.
        game.start()
        wait_until(lambda: (settings(game).get("ticket") or {}).get("id") not in (None, ticket),
                   30, what="the next game's ticket fetched in the background")
        play_with_keys_and_leave(game)
        entries = wait_until(lambda: server.board(), 60, what="the game on the board")
        assert [e["name"] for e in entries] == ["Ann"], entries
        assert server.board("week")[0]["name"] == "Ann"
        status, page = server.request("GET", "/")
        assert status == 200 and b"Ann" in page
        # In Chinese an ordinal is the number itself.
        ranked = (ONLINE, filled(text("kRankLine"), 1, 1))
        wait_until(lambda: ranked in bus.notices(), 60, what="the ranked notification")
        notice = ranked
        draw_notice(notice, "notification-zh_CN.png")
        wait_until(lambda: outbox(game) == [], 30, what="the outbox to empty")
        # The replay sent names its ticket; the game keeps it among its replays.
        replays = os.listdir(os.path.join(game.dir, "replays"))
        assert any(f"ticket {ticket}" in open(os.path.join(game.dir, "replays", r)).read()
                   for r in replays), replays
    finally:
        close_all(game, bus, server)


def test_a_server_down_holds_nothing_and_the_game_goes_at_the_next_start(xvfb):
    server = Server()
    bus = None
    game = Game(xvfb, seed=None)
    try:
        bus = NotificationBus(game.dir)
        game.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        join(game, server)
        server.stop()
        game.start()
        play_with_keys_and_leave(game)
        assert len(outbox(game)) == 1, outbox(game)
        # Its sender tries again and again meanwhile; the next start must send it itself.
        wait_until(lambda: senders_of(game.dir), 30, what="the sender to start")
        end_senders(game.dir)
        assert len(outbox(game)) == 1
        server.start()
        game.seed = 32  # an unranked game: only the one waiting is sent
        game.start()
        wait_moving(game, what="the game to play")
        entries = wait_until(lambda: server.board(), 60, what="the waiting game on the board")
        assert len(entries) == 1 and entries[0]["name"] == "Ann", entries
        wait_until(lambda: outbox(game) == [], 30, what="the outbox to empty")
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
    finally:
        close_all(game, bus, server)


def test_a_server_that_never_answers_freezes_no_window(xvfb):
    stalling = StallingServer()
    game = Game(xvfb, seed=None)
    try:
        os.makedirs(os.path.dirname(settings_path(game)), mode=0o700)
        with open(settings_path(game), "w") as f:
            f.write('{"server": "%s", "name": "Ann", "player": "%s", "token": "%s"}'
                    % (stalling.url, "ab" * 16, "cd" * 32))
        os.chmod(settings_path(game), 0o600)
        game.start()
        wait_until(lambda: stalling.requests, 30, what="the ticket's request")
        assert stalling.requests[0].startswith("POST /api/v1/tickets"), stalling.requests
        # The request hangs; the window plays, answers and shows its leaderboard.
        wait_moving(game, what="the game to play while the server says nothing")
        game.answer_ping()
        game.key("F9")
        board = leaderboard_window(game)
        game.click(*leaderboard_close_point(game.geometry(board)))
        wait_until(lambda: not game.other_windows(), 30, what="the leaderboard to close")
        wait_frames(game, what="frames after the leaderboard")
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        # No ticket came: the next game is unranked, nothing waits to be sent.
        assert "ticket" not in settings(game)
        assert outbox(game) == []
    finally:
        game.stop()
        stalling.close()


def test_a_refusal_says_why_in_the_players_language(xvfb):
    server = Server()
    bus = None
    game = Game(xvfb)  # dealt from the tests' seed: unranked, its replay has no ticket
    try:
        bus = NotificationBus(game.dir)
        game.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        join(game, server)
        game.start()
        wait_moving(game, what="the game to play")
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        assert outbox(game) == []  # an unranked game is not sent
        for language, reason in [("en", EN_NO_TICKET), ("zh_CN", ZH_NO_TICKET)]:
            out = game.answer("--language", language, "--submit", "last")
            assert out.returncode == 1, (out.stdout, out.stderr)
            assert "not ranked (no_ticket)" in out.stderr, out.stderr
            notice = wait_until(lambda: [n for n in bus.notices() if n[1] == reason], 30,
                                what=f"the refusal in {language}")[0]
            draw_notice(notice, f"refusal-{language}.png")
        assert server.board() == []
        assert outbox(game) == []

        # The replay's window sends its game too: "Send to the online leaderboard", the
        # game menu's item above the line before Exit.
        refused = [n for n in bus.notices() if n[1] == ZH_NO_TICKET]
        replay = start_replay(xvfb, game, "last")
        try:
            replay.focus()
            replay.click(*game_menu_point(replay.geometry()))
            wait_until(replay.other_windows, 30, what="the game menu to open")
            replay.key("Up", "Up", "Return")
            wait_until(lambda: len([n for n in bus.notices() if n[1] == ZH_NO_TICKET])
                       > len(refused), 60, what="the refusal of the game sent from the replay")
        finally:
            replay.stop()
    finally:
        close_all(game, bus, server)


def test_the_consent_box_speaks_english(xvfb):
    game = Game(xvfb, env={"DBUS_SESSION_BUS_ADDRESS": "disabled:"})
    try:
        game.start(args=("--language", "en"))
        wait_moving(game, what="the game to play")
        right_click_leaderboard(game)
        wait_until(lambda: len(game.other_windows()) >= 2, 30, what="the menu")
        game.key("Down")
        game.key("Return")
        consent = wait_until(lambda: window_titled(game, text("kConsentTitle", "en")), 30,
                             what="the consent box")
        game.focus(consent)
        game.xdotool("type", "--delay", "20", "https://scores.example.org")
        game.key("Tab")
        game.xdotool("type", "--delay", "20", "Ann")
        shot_of_window(game, consent, "consent-en.png")
        game.key("Escape")
        wait_until(lambda: not window_titled(game, text("kConsentTitle", "en")), 30, what="the box to close")
        assert settings(game) is None
    finally:
        game.stop()


def test_leaving_deletes_the_player_there_and_here(xvfb):
    server = Server()
    game = Game(xvfb)
    try:
        game.env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        join(game, server)
        player = settings(game)["player"]
        assert server.request("GET", f"/api/v1/players/{player}")[0] == 200
        out = game.answer("--leave-online")
        assert out.returncode == 0, (out.stdout, out.stderr)
        assert server.request("GET", f"/api/v1/players/{player}")[0] == 404
        assert not os.path.exists(settings_path(game))
        again = game.answer("--leave-online")
        assert again.returncode == 1 and "Not joined" in again.stderr, again.stderr
    finally:
        game.stop()
        server.close()


def test_leaving_from_the_leaderboard_window_asks_first(xvfb):
    server = Server()
    game = Game(xvfb, env={"DBUS_SESSION_BUS_ADDRESS": "disabled:"})
    try:
        join(game, server)
        player = settings(game)["player"]
        game.start(args=("--language", "en"))
        wait_moving(game, what="the game to play")
        board = right_click_leaderboard(game)
        wait_until(lambda: len(game.other_windows()) >= 2, 30, what="the menu")
        # "Online leaderboard", then "Leave the online leaderboard".
        game.key("Down", "Down", "Return")
        title = text("kLeaveOnline", "en")
        box = wait_until(lambda: window_titled(game, title), 30, what="the question")
        game.focus(box)
        shot_of_window(game, box, "leave-en.png")
        game.key("y")
        wait_until(lambda: not os.path.exists(settings_path(game)), 60,
                   what="the settings to go")
        assert server.request("GET", f"/api/v1/players/{player}")[0] == 404
        game.click(*leaderboard_close_point(game.geometry(board)))
        wait_until(lambda: not game.other_windows(), 30, what="the leaderboard to close")
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
    finally:
        game.stop()
        server.close()


if __name__ == "__main__":
    if not SERVER:
        print("SKIP: built without torvane-server")
        sys.exit(0)
    tests = [
        test_joined_from_the_leaderboard_window_a_game_lands_on_the_board,
        test_a_server_down_holds_nothing_and_the_game_goes_at_the_next_start,
        test_a_server_that_never_answers_freezes_no_window,
        test_a_refusal_says_why_in_the_players_language,
        test_the_consent_box_speaks_english,
        test_leaving_deletes_the_player_there_and_here,
        test_leaving_from_the_leaderboard_window_asks_first,
    ]
    # A test or a few may be named on the command line.
    run([t for t in tests if not sys.argv[1:] or t.__name__ in sys.argv[1:]])
