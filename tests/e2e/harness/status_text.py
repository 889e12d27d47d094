# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reading the status text at the board's top-left without OCR: the ammunition icons,
the score and the strength, each judged by its glyph pixels."""

import time

from .pixels import AMMO_X, aircraft, find_sprite, grab_board, scene_of
from .sources import facts
from .waits import wait_until

# (x0, y0, x1, y1) of the status text with a full magazine and a five-digit score.
_x, _y, _w, _h = facts()["status_text_area"]
TEXT_AREA = (_x, _y, _x + _w, _y + _h)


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
               for p in aircraft()):
            return False
        return all(self.read(board, line)[0] == self.start[line][0] for line in range(3))

    def number(self, board, line):
        return self.read(board, line)[1]

    def reads_as_start_score(self, board, line):
        """True when the number on `line` has the glyphs the score showed at the start."""
        return shape(self.number(board, line)) == shape(self.start[1][1])


def steady_board(game):
    """The board, if its status text looks the same in two grabs 0.15 s apart, else None:
    a bomb falling across the text changes it between them."""
    a = grab_board(game)
    time.sleep(0.15)
    b = grab_board(game)
    x0, y0, x1, y1 = TEXT_AREA
    if any(a.row(y, x0, x1) != b.row(y, x0, x1) for y in range(y0, y1)):
        return None
    return b


def read_status(game, timeout=30):
    """(board, Status) as the game starts, read twice alike so that no aircraft or bomb
    passing over the text is taken for it."""
    def steady():
        b = steady_board(game)
        if b is None:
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
