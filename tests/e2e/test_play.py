# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Playing for real: the ship under the arrow keys, depth charges and ammunition, the
hidden creature, submarines, aircraft and the bombs that wear the ship down. Everything is
judged from the pixels on the screen: sprites are found by their exact colours, the
status text by its glyph pixels against the scene behind it."""

import os
import time

from harness.autoplay import (afloat, dismiss_message_boxes, message_boxes, playing,
                              strength_after_the_end)
from harness.pixels import (BOARD_H, BOARD_W, MAGAZINE, SHIP_MIDDLE, SHIP_START, SHIP_X_MAX,
                            SHIP_Y, WATER_LINE, Shot, aircraft, ammo_on, charge, creature,
                            find_sprite, grab_board, scene_of, ship_on, ship_x, sprites_on,
                            submarines)
from harness.recorded_play import leave_any_record, replays_of
from harness.replay_boards import Boards
from harness.sources import constant
from harness.status_text import Change, read_status, shape
from harness.waits import wait_frames, wait_ship_x, wait_still, wait_until
from harness.xserver import artifacts_dir, run

ART = artifacts_dir("play")
START_X = SHIP_START[0]

# A charge comes back every this many frames.
REFILL_FRAMES = constant("kAmmoTickLast") + 1


def ship_after_frames(game, count, what):
    """(x, facing) of the ship once the game has drawn `count` more frames, read from the
    first board after them that shows it clearly."""
    wait_frames(game, count, what=what)
    return wait_until(lambda: ship_on(grab_board(game)), 30, interval=0.02,
                      what="the ship in clear view")


# --- tests ------------------------------------------------------------------------------

@afloat(ART)
def test_left_arrow_takes_the_ship_to_the_left_edge_where_it_stops(game):
    start = wait_until(lambda: ship_on(grab_board(game)), 30, what="the ship")
    grab_board(game).save(os.path.join(ART, "ship-start.png"))
    assert start[0] == START_X, f"the ship starts at x {start[0]}"
    trail = []
    game.key_down("Left")
    try:
        def at_edge():
            x = ship_x(game)
            if x is not None:
                trail.append(x)
            return x == 0
        wait_until(at_edge, 30, interval=0.02, what="the ship to reach the left edge")
        # Held against the edge for frames on end, it stays there, facing left.
        held = ship_after_frames(game, 10, "frames with Left held at the edge")
        assert held == (0, 1), f"held against the left edge: {held}"
    finally:
        game.key_up("Left")
    assert trail == sorted(trail, reverse=True), f"moving left, the ship went right: {trail}"
    board = grab_board(game)
    board.save(os.path.join(ART, "ship-left-edge.png"))
    after = ship_after_frames(game, 30, "frames after the release at the edge")
    assert after == (0, 1), f"after the release at the edge: {after}"


@afloat(ART)
def test_right_arrow_moves_the_ship_which_drifts_on_to_a_halt(game):
    # From the left edge, so that a late release still leaves room for the drift.
    wait_until(lambda: ship_x(game) == START_X, 30, what="the ship where it starts")
    game.key_down("Left")
    try:
        wait_ship_x(game, lambda x: x == 0, 30, "the ship at the left edge")
    finally:
        game.key_up("Left")
    assert ship_after_frames(game, 10, "frames after the release at the edge")[0] == 0
    trail = []
    game.key_down("Right")
    try:
        def far_enough():
            x = ship_x(game)
            if x is not None:
                trail.append(x)
            return x is not None and x >= 60
        wait_until(far_enough, 30, interval=0.01, what="the ship to move right")
    finally:
        # Let go with the game stopped, so that where it was let go is on the screen.
        with game.frozen():
            game.key_up("Right")
            let_go = ship_x(game)
    assert trail == sorted(trail), f"the ship went back while Right was held: {trail}"

    # Let go, it drifts on and halts on its own, short of the edge.
    last_x, shot = let_go, None

    def halted():
        nonlocal last_x, shot
        board = grab_board(game)
        ship = ship_on(board)
        if ship is None:
            return False
        if shot is None:
            shot = board
            assert ship[1] == 2, "the ship does not face right"
        assert ship[0] >= last_x, f"the ship turned back: {last_x} then {ship[0]}"
        if ship[0] != last_x:
            last_x = ship[0]
            return False
        wait_frames(game, 3, what="frames with the ship in one place")
        return ship_x(game) == last_x
    wait_until(halted, 30, interval=0.01, what="the ship to come to rest")
    shot.save(os.path.join(ART, "ship-right-released.png"))
    grab_board(game).save(os.path.join(ART, "ship-drifted.png"))
    # Held, the ship would stop within a frame or two of the release, a few pixels on;
    # drifting from its speed of some 5 pixels a frame it runs on some 40.
    print(f"  let go at {let_go}, drifted to {last_x}", flush=True)
    assert last_x - let_go >= 20, f"let go at {let_go}, the ship stopped at {last_x}"
    assert last_x < SHIP_X_MAX, f"let go at {let_go}, the ship ran to the edge at {last_x}"
    wait_frames(game, 20, what="frames after the ship halted")
    assert ship_x(game) in (last_x, None), "the ship crept on after halting"


@afloat(ART)
def test_space_drops_charges_that_sink_below_the_middle_of_the_ship(game):
    wait_until(lambda: ship_x(game) == START_X, 30, what="the ship where it starts")
    middle = START_X + SHIP_MIDDLE
    column = (middle - 3, SHIP_Y + 10, middle + 4, BOARD_H)

    def charges(board):
        return sorted(y for x, y, _ in find_sprite(board, charge(), column))

    game.key_down("space")
    try:
        first = wait_until(lambda: charges(grab_board(game)), 20, interval=0.02,
                           what="a charge below the ship")
        # Held a while longer: the fire rate lets a few more go.
        wait_until(lambda: len(charges(grab_board(game))) >= 2, 20, interval=0.05,
                   what="a second charge")
    finally:
        game.key_up("space")
    keel = SHIP_Y + constant("kShipHeight")
    assert keel <= first[0] <= keel + 60, f"the first charge seen at y {first[0]}"
    seen = []

    def deeper():
        board = grab_board(game)
        for x, y, _ in find_sprite(board, charge(), (0, SHIP_Y + 10, BOARD_W, BOARD_H)):
            assert middle - 1 <= x <= middle + 2, f"a charge at x {x}, the ship at {START_X}"
        if charges(board):
            seen.append((board, charges(board)))
        return len(seen) >= 2 and seen[-1][1][-1] >= seen[0][1][-1] + 10
    wait_until(deeper, 20, interval=0.1, what="the charges to sink")
    seen[0][0].save(os.path.join(ART, "charges-0.png"))
    seen[-1][0].save(os.path.join(ART, "charges-1.png"))
    print(f"  first charge at y {first[0]}; then {seen[0][1]} and later {seen[-1][1]}",
          flush=True)


@afloat(ART)
def test_the_magazine_empties_and_refills_one_charge_at_a_time(game):
    wait_until(lambda: ship_x(game) is not None, 30, what="the ship")
    scene = scene_of(grab_board(game))
    wait_until(lambda: ammo_on(grab_board(game), scene) == MAGAZINE, 30,
               what="a full magazine")
    readings = []

    def reading():
        board = grab_board(game)
        n = ammo_on(board, scene)
        if n is not None:
            readings.append((n, board))
        return n

    # Fire until at most four icons are left, however slowly the frames come. The low
    # reading counts too: on a busy machine a charge may come back before the next one.
    def low():
        n = reading()
        return n is not None and n <= MAGAZINE - 3

    game.key_down("space")
    try:
        wait_until(low, 30, interval=0.05, what="the magazine to run low")
    finally:
        game.key_up("space")
    wait_until(lambda: reading() == MAGAZINE, 60, interval=0.1, what="the magazine to refill")
    grab_board(game).save(os.path.join(ART, "magazine-full.png"))
    # The space bar's release may reach the game a charge or two late: count from the
    # lowest reading on.
    counts = [n for n, _ in readings]
    low = min(counts)
    since = counts.index(low)
    readings[since][1].save(os.path.join(ART, "magazine-low.png"))
    after = counts[since:]
    assert after == sorted(after), f"the icons did not only grow: {counts}"
    assert len(set(after)) >= 3, f"icons came back in a leap: {counts}"

    # How many frames the refill took, from the game's own replay: the frame each board
    # read was, told by the boards the replay shows drawn headless.
    leave_any_record(game)
    boards = Boards(replays_of(game)[0])
    framed = []
    for n, board in readings[since:]:
        frames = boards.frames_showing(board)
        if frames and max(frames) - min(frames) <= 3:  # a board shown a moment only
            framed.append((min(frames), max(frames), n))
    assert len({n for *_, n in framed}) >= 3, f"too few boards read found in the replay: {framed}"
    # Between two readings, all but one of the charges that came back took a whole period
    # each: the first may have been nearly due.
    for _, a, n in framed:
        for b, _, m in framed:
            if m > n:
                assert b - a >= (m - n - 1) * REFILL_FRAMES, (
                    f"{m - n} icons came back within {b - a} frames: {framed}")
    print(f"  {low} icons left; back to {MAGAZINE} in frames "
          f"{framed[0][0]} to {framed[-1][1]}; seen {counts}", flush=True)


@afloat(ART)
def test_e_at_the_left_edge_brings_the_creature_from_the_right(game):
    wait_until(lambda: ship_x(game) == START_X, 30, what="the ship where it starts")
    sea = (-23, WATER_LINE, BOARD_W, BOARD_H)

    # Away from the edge, E does nothing.
    game.key_down("e")
    try:
        wait_frames(game, 10, what="frames with E held away from the edge")
    finally:
        game.key_up("e")
    wait_frames(game, 3, what="frames after E")
    assert not sprites_on(grab_board(game), creature(), sea), (
        "the creature came with the ship away from the left edge")

    game.key_down("Left")
    try:
        wait_ship_x(game, lambda x: x == 0, 30, "the ship at the left edge")
    finally:
        game.key_up("Left")
    assert not sprites_on(grab_board(game), creature(), sea), "the creature came unasked"

    sightings = []

    def seen():
        board = grab_board(game)
        found = sprites_on(board, creature(), sea)
        if found:
            sightings.append(found[0][:2])
            if len(sightings) == 1:
                board.save(os.path.join(ART, "creature-enters.png"))
        return found

    game.key_down("e")
    try:
        wait_until(seen, 20, interval=0.03, what="the creature")
    finally:
        game.key_up("e")
    x0, y0 = sightings[0]
    wait_until(lambda: seen() and sightings[-1][0] <= x0 - 20, 20, interval=0.1,
               what="the creature to swim left")
    grab_board(game).save(os.path.join(ART, "creature-swims.png"))
    Shot(game.xvfb, os.path.join(ART, "creature-screen.png"))
    print(f"  the creature at {sightings[0]} then {sightings[-1]}", flush=True)
    assert x0 >= BOARD_W - 60, f"the creature first showed at x {x0}"
    top, bottom = constant("kCreatureY")
    assert top <= y0 <= bottom, f"the creature swims at y {y0}"
    assert all(y == y0 for _, y in sightings), f"the creature changed depth: {sightings}"
    xs = [x for x, _ in sightings]
    assert xs == sorted(xs, reverse=True), f"the creature did not keep to the left: {xs}"


def test_submarines_and_aircraft_cross_the_board(xvfb):
    subs, planes, saved = [], [], set()

    def enough():
        depths = sorted({y for _, _, y, _ in subs})
        distinct = [y for i, y in enumerate(depths) if i == 0 or y - depths[i - 1] >= 5]
        return len(distinct) >= 3 and crossing(subs) and crossing(planes)

    # The game dealt from the tests' seed, left alone, sends submarines at several depths
    # and aircraft across before the bombs sink the ship: watched until it has shown them.
    with playing(xvfb, "crossing", ART) as game:
        game.start()
        while not enough():
            assert not message_boxes(game), (
                f"the game ended having shown too little: submarines {subs}, aircraft {planes}")
            assert game.alive(), "the game ended"
            board = grab_board(game)
            t = time.monotonic()
            for x, y, i in sprites_on(board, submarines(), (-40, WATER_LINE, BOARD_W, BOARD_H)):
                subs.append((t, x, y, i))
            for x, y, i in sprites_on(board, aircraft(), (-31, 0, BOARD_W, WATER_LINE)):
                planes.append((t, x, y, i))
            if "sub" not in saved and len({y for _, _, y, _ in subs}) >= 3:
                saved.add("sub")
                board.save(os.path.join(ART, "submarines.png"))
            if "plane" not in saved and planes:
                saved.add("plane")
                board.save(os.path.join(ART, "aircraft.png"))
            time.sleep(0.1)
    print(f"  submarines at {sorted({y for _, _, y, _ in subs})}, "
          f"aircraft at {sorted({y for _, _, y, _ in planes})}", flush=True)
    top, bottom = constant("kSubY")
    assert all(top <= y <= bottom for _, _, y, _ in subs), "a submarine out of its depths"
    top, bottom = constant("kPlaneY")
    assert all(top <= y <= bottom for _, _, y, _ in planes), "an aircraft out of the sky"


def test_bombs_wear_the_ship_down_until_the_game_ends(xvfb):
    with playing(xvfb, "bombing", ART) as game:
        game.start()
        _, status = read_status(game)
        score, strength = (shape(status.start[line][1]) for line in (1, 2))
        width = [max(x for x, _ in s) + 1 if s else 0 for s in (score, strength)]
        assert score and width[1] > width[0] * 1.5, (
            f"the strength ({width[1]} px) should read 20, wider than the score 0 "
            f"({width[0]} px)")

        # Left alone, the ship is bombed by every aircraft that passes over it, until the
        # game ends with a message. Aircraft often fly over the status text, and a run of
        # salvos can end the game before the text has been seen clearly between them; the
        # strength it shows at the end is what counts.
        lowered = Change(status, 2)
        deadline = time.monotonic() + 240
        while not message_boxes(game):
            assert game.alive(), "the game ended instead of showing its message"
            assert time.monotonic() < deadline, "the ship outlasted four minutes of bombing"
            board = grab_board(game)
            if not lowered.board and lowered.update(board):
                board.save(os.path.join(ART, "strength-lowered.png"))
            time.sleep(0.1)
        Shot(xvfb, os.path.join(ART, "game-over.png"))
        print(f"  the game ended {time.monotonic() - deadline + 240:.0f} s into the bombing; "
              f"the strength was {'' if lowered.board else 'not '}seen to fall before",
              flush=True)

        # Closing the message finishes the frame, which shows strength 0, and the game
        # stays paused.
        assert dismiss_message_boxes(game) >= 1
        wait_still(game, 1.5, 20, what="the board to stand still after the game ended")
        grab_board(game).save(os.path.join(ART, "game-over-closed.png"))
        assert game.alive()
        board = strength_after_the_end(game, status)
        board.save(os.path.join(ART, "strength-zero.png"))
        assert status.reads_as_start_score(board, 2), "the strength does not read 0"


def crossing(seen):
    """True if one sprite (same kind and height) was seen at two places, moving the way it
    faces; `seen` holds (time, x, y, kind), and kind 0 faces left."""
    by_track = {}
    for t, x, y, i in seen:
        by_track.setdefault((y, i), []).append((t, x))
    for (_, i), track in by_track.items():
        xs = [x for _, x in sorted(track)]
        if len(set(xs)) >= 2 and (xs == sorted(xs, reverse=True) if i == 0 else xs == sorted(xs)):
            return True
    return False


if __name__ == "__main__":
    run([
        test_left_arrow_takes_the_ship_to_the_left_edge_where_it_stops,
        test_right_arrow_moves_the_ship_which_drifts_on_to_a_halt,
        test_space_drops_charges_that_sink_below_the_middle_of_the_ship,
        test_the_magazine_empties_and_refills_one_charge_at_a_time,
        test_e_at_the_left_edge_brings_the_creature_from_the_right,
        test_submarines_and_aircraft_cross_the_board,
        test_bombs_wear_the_ship_down_until_the_game_ends,
    ])
