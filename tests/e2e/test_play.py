"""Playing for real: the ship under the arrow keys, depth charges and ammunition, the
hidden creature, submarines, aircraft and the bombs that wear the ship down. Everything is
judged from the pixels on the screen: sprites are found by their exact colours, the
status text by its glyph pixels against the scene behind it."""

import os
import shutil
import time
from contextlib import contextmanager

from harness import (BOARD_H, BOARD_W, Game, Shot, Sprite, artifacts_dir, find_sprite,
                     grab_board, run, scene_of, scenes, wait_until)

ART = artifacts_dir("play")

SHIP_Y = 104
SHIP_X_MAX = 347
WATER_LINE = 119

SHIPS = [Sprite("ship"), Sprite("ship2")]
SUBS = [Sprite("sub1"), Sprite("sub2")]
PLANES = [Sprite("plane1"), Sprite("plane2")]
CREATURE = [Sprite("zindel0"), Sprite("zindel1"), Sprite("zindel2")]
CHARGE = Sprite("mine")
scenes()

AMMO_X, AMMO_Y, AMMO_STEP, MAGAZINE = 38, 5, 7, 7
REFILL_FRAMES, MIN_FRAME_S = 41, 0.029


def ship_on(board):
    """(x, facing) of the ship on the water line, facing 1 = left, 2 = right; None when
    it cannot be told (something is drawn over it)."""
    best = None
    for facing, sprite in enumerate(SHIPS, start=1):
        for x, _, score in find_sprite(board, sprite, (0, SHIP_Y, SHIP_X_MAX + 1, SHIP_Y + 1)):
            if best is None or score > best[2]:
                best = (x, facing, score)
    return best[:2] if best else None


def ship_x(game):
    found = ship_on(grab_board(game))
    return found[0] if found else None


def wait_ship_x(game, condition, timeout, what):
    def met():
        x = ship_x(game)
        return x is not None and condition(x)
    wait_until(met, timeout, interval=0.03, what=what)


def sprites_on(board, sprites, area):
    """[(x, y, sprite index)] for every place one of `sprites` shows in `area`."""
    return [(x, y, i) for i, s in enumerate(sprites) for x, y, _ in find_sprite(board, s, area)]


def settled_x(game, quiet=1.0, timeout=20):
    """The ship's x once it has stood still for `quiet` seconds."""
    last, since = None, time.monotonic()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        x = ship_x(game)
        if x is not None:
            if x != last:
                last, since = x, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return x
        time.sleep(0.05)
    raise AssertionError(f"the ship did not come to rest within {timeout} s (last at {last})")


def ammo_on(board, scene):
    """The number of ammunition icons on the first status line, or None when something
    covers them: each slot must show either the whole icon or the bare scene."""
    count, gap = 0, False
    for i in range(MAGAZINE):
        x = AMMO_X + AMMO_STEP * i
        icon = sum(1 for dx, dy, c in CHARGE.opaque if board.pixel(x + dx, AMMO_Y + dy) == c)
        bare = sum(1 for dx in range(6) for dy in range(6)
                   if board.pixel(x + dx, AMMO_Y + dy) == scene.pixel(x + dx, AMMO_Y + dy))
        if icon == len(CHARGE.opaque):
            if gap:
                return None
            count += 1
        elif bare == 36:
            gap = True
        else:
            return None
    return count


TEXT_AREA = (0, 0, 110, 52)


def ink(board, scene, area):
    """Pixels of `area` (x0, y0, x1, y1) darkened to half the scene or less: the core of
    black text, the same over any background."""
    x0, y0, x1, y1 = area
    out = set()
    for y in range(y0, y1):
        a, b = board.row(y, x0, x1), scene.row(y, x0, x1)
        if a == b:
            continue
        for i in range(0, (x1 - x0) * 3, 3):
            if 2 * (a[i] + a[i + 1] + a[i + 2]) <= b[i] + b[i + 1] + b[i + 2]:
                out.add((x0 + i // 3, y))
    return out


def shape(pixels):
    """`pixels` moved to start at (0, 0)."""
    if not pixels:
        return frozenset()
    x0, y0 = min(x for x, _ in pixels), min(y for _, y in pixels)
    return frozenset((x - x0, y - y0) for x, y in pixels)


class Status:
    """The status text at the board's top-left: three lines, each a label and (on lines
    2 and 3) a number. Without OCR a number is known by its glyph pixels, compared with
    what the line showed before; a reading counts only while the labels show as at the
    start and no aircraft flies over the text."""

    def __init__(self, board):
        self.scene = scene_of(board)
        rows = sorted({y for _, y in ink(board, self.scene, (0, 0, AMMO_X - 1, TEXT_AREA[3]))})
        self.bands = []
        for y in rows:
            if self.bands and y <= self.bands[-1][1] + 1:
                self.bands[-1][1] = y + 1
            else:
                self.bands.append([y, y + 1])
        if len(self.bands) != 3:
            raise AssertionError(f"status text rows {self.bands}")
        # A number follows its label after the gap of a space.
        self.number_x = [AMMO_X + 1]  # the first line has icons, not a number
        for line in (1, 2):
            cols = sorted({x for x, _ in self._ink(board, line, 0, TEXT_AREA[2])})
            gaps = [b for a, b in zip(cols, cols[1:]) if b - a > 3]
            if not gaps:
                raise AssertionError(f"no number on status line {line + 1}: columns {cols}")
            self.number_x.append(gaps[-1])
        self.start = [self.read(board, line) for line in range(3)]

    def _ink(self, board, line, x0, x1):
        y0, y1 = self.bands[line]
        return ink(board, self.scene, (x0, y0, x1, y1))

    def read(self, board, line):
        """(label pixels, number pixels) of a status line (1 = score, 2 = strength)."""
        nx = self.number_x[line]
        return (frozenset(self._ink(board, line, 0, nx - 2)),
                frozenset(self._ink(board, line, nx - 2, TEXT_AREA[2])))

    def clean(self, board):
        if any(find_sprite(board, p, (-31, 0, TEXT_AREA[2], TEXT_AREA[3]), min_visible=0.1)
               for p in PLANES):
            return False
        return all(self.read(board, line)[0] == self.start[line][0] for line in range(3))

    def number(self, board, line):
        return self.read(board, line)[1]

    def reads_as_start_score(self, board, line):
        """True when the number on `line` has the glyphs the score showed at the start."""
        return shape(self.number(board, line)) == shape(self.start[1][1])


def read_status(game, timeout=20):
    """The status text as the game starts, read twice alike so that no aircraft or bomb
    passing over it is taken for text."""
    def steady():
        a = grab_board(game)
        time.sleep(0.15)
        b = grab_board(game)
        x0, y0, x1, y1 = TEXT_AREA
        if any(a.row(y, x0, x1) != b.row(y, x0, x1) for y in range(y0, y1)):
            return None
        try:
            status = Status(b)
        except AssertionError:
            return None
        return (b, status) if status.clean(b) else None
    return wait_until(steady, timeout, interval=0.05, what="a steady status text")


class Change:
    """Tells when the number on a status line has changed for good: other glyphs than at
    the start in clean readings over `hold` seconds, with no clean reading of the old
    number in between: bombs may fall across the text, and aircraft fly over it."""

    def __init__(self, status, line, hold=1.2):
        self.status, self.line, self.hold = status, line, hold
        self.since = None
        self.board = None

    def update(self, board):
        if self.board is not None:
            return True
        if not self.status.clean(board):
            return False
        if self.status.number(board, self.line) == self.status.start[self.line][1]:
            self.since = None
        elif self.since is None:
            self.since = time.monotonic()
        elif time.monotonic() - self.since >= self.hold:
            self.board = board
            return True
        return False


@contextmanager
def playing(xvfb, name, art=ART, **options):
    """A game for one test, not yet started; afterwards its log goes to the artifacts
    and its private directory away."""
    game = Game(xvfb, **options)
    try:
        yield game
    finally:
        game.stop()
        if os.path.exists(game.log):
            shutil.copy(game.log, os.path.join(art, name + ".log"))
        shutil.rmtree(game.dir, ignore_errors=True)


def afloat(check, tries=3):
    """Runs `check` on a new game, for checks that need the ship afloat and playing. The
    bombs end a game some 10 to 25 s after its start, and the message that ends it holds
    everything still: a check cut short that way is tried again on a new game."""
    def test(xvfb):
        for attempt in range(1, tries + 1):
            with playing(xvfb, check.__name__) as game:
                game.start()
                try:
                    check(game)
                    return
                except AssertionError as e:
                    if attempt == tries or len(game.windows()) < 2:
                        raise
                    print(f"  the bombs ended the game during the check ({e}); again",
                          flush=True)
    test.__name__ = check.__name__
    return test


# --- tests ------------------------------------------------------------------------------

@afloat
def test_left_arrow_takes_the_ship_to_the_left_edge_where_it_stops(game):
    start = wait_until(lambda: ship_on(grab_board(game)), 30, what="the ship")
    grab_board(game).save(os.path.join(ART, "ship-start.png"))
    assert start[0] == 200, f"the ship starts at x {start[0]}"
    trail = []
    game.key_down("Left")
    try:
        def at_edge():
            x = ship_x(game)
            if x is not None:
                trail.append(x)
            return x == 0
        wait_until(at_edge, 30, interval=0.02, what="the ship to reach the left edge")
        time.sleep(0.5)
        assert ship_on(grab_board(game)) in ((0, 1), None), "not held at 0 facing left"
    finally:
        game.key_up("Left")
    assert trail == sorted(trail, reverse=True), f"moving left, the ship went right: {trail}"
    time.sleep(1.0)
    board = grab_board(game)
    board.save(os.path.join(ART, "ship-left-edge.png"))
    assert ship_on(board) in ((0, 1), None), f"after the release at the edge: {ship_on(board)}"
    assert settled_x(game, quiet=0.5) == 0


@afloat
def test_right_arrow_moves_the_ship_which_drifts_on_to_a_halt(game):
    # From the left edge, so that a late release still leaves room for the drift.
    wait_until(lambda: ship_x(game) == 200, 30, what="the ship at x 200")
    game.key_down("Left")
    try:
        wait_ship_x(game, lambda x: x == 0, 30, "the ship at the left edge")
    finally:
        game.key_up("Left")
    assert settled_x(game, quiet=0.3) == 0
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
        game.key_up("Right")
        let_go = time.monotonic()
    assert trail == sorted(trail), f"the ship went back while Right was held: {trail}"

    # Let go, it drifts on for a while and halts on its own, short of the edge.
    last_x, last_move, halted_since, shot = trail[-1], let_go, None, None
    while halted_since is None or time.monotonic() - halted_since < 1.0:
        assert time.monotonic() - let_go < 20, "the ship did not come to rest"
        board = grab_board(game)
        ship = ship_on(board)
        if ship is None:
            continue
        if shot is None:
            shot = board
            assert ship[1] == 2, "the ship does not face right"
        if ship[0] != last_x:
            assert ship[0] > last_x, f"the ship turned back: {last_x} then {ship[0]}"
            last_x, last_move, halted_since = ship[0], time.monotonic(), None
        elif halted_since is None:
            halted_since = time.monotonic()
        time.sleep(0.01)
    shot.save(os.path.join(ART, "ship-right-released.png"))
    grab_board(game).save(os.path.join(ART, "ship-drifted.png"))
    # Held, the ship would stop within a frame or two of the release reaching the game;
    # drifting from the speed of some 5 pixels a frame it moves for 23 frames of at least
    # 29 ms.
    drift = last_move - let_go
    print(f"  held to {trail[-1]}, drifted {drift:.2f} s to {last_x}", flush=True)
    assert drift >= 0.3, f"the ship stopped {drift:.2f} s after the release"
    assert trail[-1] < last_x < SHIP_X_MAX, (
        f"seen at {trail[-1]} with Right held, halted at {last_x}")
    time.sleep(1.0)
    assert ship_x(game) in (last_x, None), "the ship crept on after halting"


@afloat
def test_space_drops_charges_that_sink_below_the_middle_of_the_ship(game):
    wait_until(lambda: ship_x(game) == 200, 30, what="the ship at x 200")
    column = (200 + 26 - 3, SHIP_Y + 10, 200 + 26 + 4, BOARD_H)

    def charges(board):
        return sorted(y for x, y, _ in find_sprite(board, CHARGE, column))

    game.key_down("space")
    try:
        first = wait_until(lambda: charges(grab_board(game)), 20, interval=0.02,
                           what="a charge below the ship")
        time.sleep(1.0)
    finally:
        game.key_up("space")
    assert SHIP_Y + 14 <= first[0] <= SHIP_Y + 14 + 60, f"the first charge seen at y {first[0]}"
    boards = []
    for _ in range(4):
        boards.append(grab_board(game))
        time.sleep(0.25)
    for i, b in enumerate(boards):
        b.save(os.path.join(ART, f"charges-{i}.png"))
    for b in boards:
        for x, y, _ in find_sprite(b, CHARGE, (0, SHIP_Y + 10, BOARD_W, BOARD_H)):
            assert 200 + 25 <= x <= 200 + 28, f"a charge at x {x}, the ship at 200"
    seen = [charges(b) for b in boards]
    print(f"  first charge at y {first[0]}; then {seen}", flush=True)
    assert any(seen), "no charge seen after the release"
    assert any(a and b and b[-1] > a[-1] for a, b in zip(seen, seen[1:])), (
        f"the charges did not sink: {seen}")


@afloat
def test_the_magazine_empties_and_refills_one_charge_at_a_time(game):
    wait_until(lambda: ship_x(game) is not None, 30, what="the ship")
    scene = scene_of(grab_board(game))
    wait_until(lambda: ammo_on(grab_board(game), scene) == MAGAZINE, 30,
               what="a full magazine")
    game.key_down("space")
    time.sleep(1.5)
    game.key_up("space")
    time.sleep(0.3)
    readings = []

    def reading():
        board = grab_board(game)
        n = ammo_on(board, scene)
        if n is not None:
            readings.append((time.monotonic(), n))
            if len(readings) == 1:
                board.save(os.path.join(ART, "magazine-low.png"))
        return n

    wait_until(lambda: reading() == MAGAZINE, 60, interval=0.1, what="the magazine to refill")
    grab_board(game).save(os.path.join(ART, "magazine-full.png"))
    counts = [n for _, n in readings]
    low = counts[0]
    assert low <= MAGAZINE - 3, f"the magazine still showed {low} icons after firing"
    assert counts == sorted(counts), f"the icons did not only grow: {counts}"
    assert len(set(counts)) >= 3, f"icons came back in a leap: {counts}"
    took = readings[-1][0] - readings[0][0]
    print(f"  {low} icons left; back to {MAGAZINE} in {took:.1f} s; seen {counts}", flush=True)
    least = (MAGAZINE - low - 1) * REFILL_FRAMES * MIN_FRAME_S * 0.95
    assert took >= least, f"{MAGAZINE - low} icons came back in {took:.1f} s"


@afloat
def test_e_at_the_left_edge_brings_the_creature_from_the_right(game):
    wait_until(lambda: ship_x(game) == 200, 30, what="the ship at x 200")
    sea = (-23, WATER_LINE, BOARD_W, BOARD_H)

    # Away from the edge, E does nothing.
    game.key_down("e")
    try:
        end = time.monotonic() + 1.0
        while time.monotonic() < end:
            assert not sprites_on(grab_board(game), CREATURE, sea), (
                "the creature came with the ship away from the left edge")
            time.sleep(0.05)
    finally:
        game.key_up("e")

    game.key_down("Left")
    try:
        wait_ship_x(game, lambda x: x == 0, 30, "the ship at the left edge")
    finally:
        game.key_up("Left")
    assert not sprites_on(grab_board(game), CREATURE, sea), "the creature came unasked"

    sightings = []

    def seen():
        board = grab_board(game)
        found = sprites_on(board, CREATURE, sea)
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
    assert 130 <= y0 <= 279, f"the creature swims at y {y0}"
    assert all(y == y0 for _, y in sightings), f"the creature changed depth: {sightings}"
    xs = [x for x, _ in sightings]
    assert xs == sorted(xs, reverse=True), f"the creature did not keep to the left: {xs}"


def dismiss_message_boxes(game, timeout=60):
    """Presses Return in the game's message boxes, as a player closes them, until none
    has come up for a second (a second bomb in the frame that ended the game ends it
    again). Returns how many were closed."""
    deadline = time.monotonic() + timeout
    closed, quiet_since = 0, None
    while True:
        assert time.monotonic() < deadline, "the message boxes kept coming"
        boxes = [w for w in game.windows() if w != game.wid]
        if boxes:
            quiet_since = None
            game.xdotool("windowfocus", "--sync", str(boxes[0]), check=False)
            game.key("Return")
            closed += 1
            time.sleep(0.3)
        elif quiet_since is None:
            quiet_since = time.monotonic()
        elif time.monotonic() - quiet_since >= 1.0:
            break
        else:
            time.sleep(0.1)
    game.focus()
    return closed


def strength_after_the_end(game, status, timeout=60):
    """With the game ended and its message closed: a board that shows the strength line
    clearly. The last frame may have something over the text; then play goes on (F3) with
    strength 0 until the text is clear, closing the messages of any further end. Leaves
    the game running."""
    deadline = time.monotonic() + timeout
    board = grab_board(game)
    game.key("F3")
    while not status.clean(board):
        assert time.monotonic() < deadline, "the strength line stayed covered"
        time.sleep(0.1)
        if len(game.windows()) > 1:
            dismiss_message_boxes(game)
            board = grab_board(game)
            game.key("F3")
        else:
            board = grab_board(game)
    return board


def test_submarines_and_aircraft_cross_the_board(xvfb):
    subs, planes, saved = [], [], set()

    def enough():
        depths = sorted({y for *_, y, _ in subs})
        distinct = [y for i, y in enumerate(depths) if i == 0 or y - depths[i - 1] >= 5]
        return len(distinct) >= 3 and crossing(subs) and crossing(planes)

    # A game lasts until the bombs have sunk the ship; watch as many as it takes.
    deadline = time.monotonic() + 240
    games = 0
    while not enough():
        assert time.monotonic() < deadline, (
            f"four minutes of play showed too little: submarines {subs}, aircraft {planes}")
        games += 1
        with playing(xvfb, f"crossing-{games}") as game:
            game.start()
            while not enough() and len(game.windows()) == 1 and time.monotonic() < deadline:
                board = grab_board(game)
                t = time.monotonic()
                for x, y, i in sprites_on(board, SUBS, (-40, WATER_LINE, BOARD_W, BOARD_H)):
                    subs.append((games, t, x, y, i))
                for x, y, i in sprites_on(board, PLANES, (-31, 0, BOARD_W, WATER_LINE)):
                    planes.append((games, t, x, y, i))
                if "sub" not in saved and len({y for *_, y, _ in subs}) >= 3:
                    saved.add("sub")
                    board.save(os.path.join(ART, "submarines.png"))
                if "plane" not in saved and planes:
                    saved.add("plane")
                    board.save(os.path.join(ART, "aircraft.png"))
                time.sleep(0.1)
    print(f"  {games} game(s); submarines at {sorted({y for *_, y, _ in subs})}, "
          f"aircraft at {sorted({y for *_, y, _ in planes})}", flush=True)
    assert all(130 <= y <= 329 for *_, y, _ in subs), "a submarine out of its depths"
    assert all(5 <= y <= 39 for *_, y, _ in planes), "an aircraft out of the sky"


def test_bombs_wear_the_ship_down_until_the_game_ends(xvfb):
    with playing(xvfb, "bombing") as game:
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
        while len(game.windows()) < 2:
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
        time.sleep(0.5)
        frozen = grab_board(game)
        frozen.save(os.path.join(ART, "game-over-closed.png"))
        time.sleep(1.5)
        assert grab_board(game).rgb == frozen.rgb, "the board moved on after the game ended"
        assert game.alive()
        board = strength_after_the_end(game, status)
        board.save(os.path.join(ART, "strength-zero.png"))
        assert status.reads_as_start_score(board, 2), "the strength does not read 0"


def crossing(seen):
    """True if one sprite (same game, kind and height) was seen at two places, moving the
    way it faces; `seen` holds (game, time, x, y, kind), and kind 0 faces left."""
    by_track = {}
    for game, t, x, y, i in seen:
        by_track.setdefault((game, y, i), []).append((t, x))
    for (_, _, i), track in by_track.items():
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
