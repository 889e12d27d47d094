# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The pixels on the screen: screenshots, quick grabs of the board, the game's sprites and
scenes read from the source tree, and where the things on the board stand."""

import functools
import os
import subprocess

from Xlib import X

from .sources import ASSETS, constant

BOARD_W, BOARD_H = constant("kBoardWidth"), constant("kBoardHeight")


class Shot:
    """A screenshot of the whole screen, with its pixels."""

    def __init__(self, xvfb, path):
        self.path = path
        subprocess.run(["import", "-silent", "-window", "root", path], check=True,
                       env={**os.environ, "DISPLAY": xvfb.name}, timeout=60)
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True, timeout=60).stdout
        self.width, self.height, self.data = self._parse_ppm(ppm)

    @staticmethod
    def _parse_ppm(blob):
        parts = []
        i = 0
        while len(parts) < 4:
            while blob[i:i + 1].isspace():
                i += 1
            if blob[i:i + 1] == b"#":
                while blob[i:i + 1] not in (b"\n", b""):
                    i += 1
                continue
            j = i
            while not blob[j:j + 1].isspace():
                j += 1
            parts.append(blob[i:j])
            i = j
        i += 1
        return int(parts[1]), int(parts[2]), blob[i:]

    def pixel(self, x, y):
        o = (y * self.width + x) * 3
        return tuple(self.data[o:o + 3])

    def region(self, x, y, w, h):
        return [self.pixel(x + i, y + j) for j in range(h) for i in range(w)]

    def crop(self, x, y, w, h, path):
        subprocess.run(["convert", self.path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", path],
                       check=True, timeout=60)
        return path


class Picture:
    """RGB pixels of a rectangle: a quick grab of part of the screen, or a picture file."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @classmethod
    def grab(cls, xvfb, x, y, w, h):
        """Reads the rectangle straight from the X server: milliseconds, where a Shot
        takes most of a second on a busy machine."""
        raw = xvfb.x.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
        if len(raw) != w * h * 4:
            raise AssertionError(f"unexpected image layout from the X server ({len(raw)} bytes)")
        rgb = bytearray(w * h * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return cls(w, h, rgb)

    @classmethod
    def load(cls, path):
        blob = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True, timeout=60).stdout
        return cls(*Shot._parse_ppm(blob))

    def pixel(self, x, y):
        o = (y * self.width + x) * 3
        return self.rgb[o:o + 3]

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        return self.rgb[(y * self.width + x0) * 3:(y * self.width + x1) * 3]

    def save(self, path):
        header = f"P6 {self.width} {self.height} 255\n".encode()
        subprocess.run(["convert", "ppm:-", path], input=header + self.rgb, check=True,
                       timeout=60)
        return path


def grab_board(game):
    """The game's board as it is on the screen now."""
    bx, by = game.board_origin()
    return Picture.grab(game.xvfb, bx, by, BOARD_W, BOARD_H)


class Sprite:
    """One of the game's sprite pictures with its mask, read from the source tree: on the
    board a sprite's opaque pixels show the picture's colours exactly."""

    def __init__(self, name):
        self.name = name
        picture = Picture.load(os.path.join(ASSETS, name + ".png"))
        mask = Picture.load(os.path.join(ASSETS, name + "_m.png"))
        self.width, self.height = picture.width, picture.height
        self.opaque = [(x, y, picture.pixel(x, y))
                       for y in range(self.height) for x in range(self.width)
                       if mask.pixel(x, y) == b"\0\0\0"]
        by_colour = {}
        for x, y, c in self.opaque:
            by_colour.setdefault(c, []).append((x, y))
        self.by_colour = by_colour


def _occurrences(picture, colour, area, limit):
    """Where `colour` lies in `area` (x0, y0, x1, y1), or None past `limit` hits."""
    x0, y0, x1, y1 = area
    found = []
    for y in range(y0, y1):
        row = picture.row(y, x0, x1)
        i = row.find(colour)
        while i >= 0:
            if i % 3 == 0:
                found.append((x0 + i // 3, y))
                if len(found) > limit:
                    return None
                i = row.find(colour, i + 3)
            else:
                i = row.find(colour, i + 1)
    return found


def find_sprite(picture, sprite, area=None, min_score=0.85, min_visible=0.5):
    """Places where `sprite` shows in `picture` with its top-left inside `area` (x0, y0,
    x1, y1, ends excluded): a list of (x, y, score), best first, not overlapping. The score
    is the share of the sprite's on-picture opaque pixels that show its exact colours, so
    a sprite partly covered by another or cut off at the edge still counts."""
    ax0, ay0, ax1, ay1 = area or (-sprite.width, -sprite.height, picture.width, picture.height)
    # Look only where the sprite's rarest colours could sit, then compare the whole sprite.
    search = (max(ax0, 0), max(ay0, 0), min(ax1 + sprite.width, picture.width),
              min(ay1 + sprite.height, picture.height))
    counted = []
    for colour, spots in sprite.by_colour.items():
        hits = _occurrences(picture, colour, search, 20000)
        if hits is not None:
            counted.append((len(hits) * len(spots), colour, hits))
    counted.sort()
    candidates = set()
    for _, colour, hits in counted[:3]:
        for px, py in hits:
            for sx, sy in sprite.by_colour[colour]:
                x, y = px - sx, py - sy
                if ax0 <= x < ax1 and ay0 <= y < ay1:
                    candidates.add((x, y))
    scored = []
    for x, y in candidates:
        visible = matched = 0
        for sx, sy, c in sprite.opaque:
            px, py = x + sx, y + sy
            if 0 <= px < picture.width and 0 <= py < picture.height:
                visible += 1
                if picture.pixel(px, py) == c:
                    matched += 1
        if visible >= min_visible * len(sprite.opaque) and matched >= min_score * visible:
            scored.append((matched / visible, x, y))
    scored.sort(reverse=True)
    kept = []
    for score, x, y in scored:
        if all(abs(x - kx) >= sprite.width // 2 or abs(y - ky) >= sprite.height // 2
               for kx, ky, _ in kept):
            kept.append((x, y, score))
    return kept


_scenes = []


def scenes():
    """The board's background pictures (the sixth is the first again); load them before
    a game starts, while time does not count."""
    if not _scenes:
        _scenes.extend(Picture.load(os.path.join(ASSETS, f"scene{i}.png")) for i in range(5))
    return _scenes


def scene_of(board):
    """The scene picture that lies behind `board` (a grab of the whole board)."""
    def agreement(scene):
        return sum(1 for y in range(200, BOARD_H, 3)
                   for a, b in zip(board.row(y)[::3], scene.row(y)[::3]) if a == b)

    return max(scenes(), key=agreement)


# --- The things on the board -------------------------------------------------------------

SHIP_START = (constant("kStartShipX"), constant("kShipY"))  # where the ship is at the start
SHIP_Y = SHIP_START[1]
SHIP_MIDDLE = constant("kShipWidth") // 2  # from the ship's left edge
SHIP_X_MAX = constant("kShipXMax")
WATER_LINE = constant("kSeaTop")  # the scenes' first row of sea
AMMO_X, AMMO_Y, AMMO_STEP = (constant(n) for n in ("kAmmoIconX", "kAmmoIconY", "kAmmoIconStep"))
MAGAZINE = constant("kMagazine")


@functools.lru_cache(maxsize=None)
def sprite(name):
    """A sprite of the game, read from the source tree on first use."""
    return Sprite(name)


def sprites(*names):
    return [sprite(n) for n in names]


def ships():
    return sprites("ship", "ship2")  # facing 1 = left, 2 = right


def submarines():
    return sprites("sub1", "sub2")


def aircraft():
    return sprites("plane1", "plane2")


def creature():
    return sprites("zindel0", "zindel1", "zindel2")


def charge():
    return sprite("mine")


def sprites_on(board, kinds, area):
    """[(x, y, index into kinds)] for every place one of `kinds` shows in `area`."""
    return [(x, y, i) for i, s in enumerate(kinds) for x, y, _ in find_sprite(board, s, area)]


def ship_on(board):
    """(x, facing) of the ship on the water line, facing 1 = left, 2 = right; None when
    it cannot be told (something is drawn over it)."""
    best = None
    for facing, s in enumerate(ships(), start=1):
        for x, _, score in find_sprite(board, s, (0, SHIP_Y, SHIP_X_MAX + 1, SHIP_Y + 1)):
            if best is None or score > best[2]:
                best = (x, facing, score)
    return best[:2] if best else None


def ship_x(game):
    found = ship_on(grab_board(game))
    return found[0] if found else None


def ammo_on(board, scene):
    """The number of ammunition icons on the first status line, or None when something
    covers them: each slot must show either the whole icon or the bare scene."""
    icon = charge()
    count, gap = 0, False
    for i in range(MAGAZINE):
        x = AMMO_X + AMMO_STEP * i
        shown = sum(1 for dx, dy, c in icon.opaque if board.pixel(x + dx, AMMO_Y + dy) == c)
        bare = sum(1 for dx in range(icon.width) for dy in range(icon.height)
                   if board.pixel(x + dx, AMMO_Y + dy) == scene.pixel(x + dx, AMMO_Y + dy))
        if shown == len(icon.opaque):
            if gap:
                return None
            count += 1
        elif bare == icon.width * icon.height:
            gap = True
        else:
            return None
    return count


# --- Text in pictures ---------------------------------------------------------------------

def crop(picture, x, y, w, h):
    """The rectangle of a picture, as a picture of its own."""
    rgb = b"".join(picture.row(row, x, x + w) for row in range(y, y + h))
    return Picture(w, h, rgb)


def ink_columns(picture, background, x0, x1, y0, y1):
    """Columns of [x0, x1) where some pixel of rows [y0, y1) is clearly darker than the
    background picture (same size) or a plain background colour."""
    cols = set()
    for y in range(y0, y1):
        row = picture.row(y, x0, x1)
        back = background.row(y, x0, x1) if isinstance(background, Picture) \
            else background * (x1 - x0)
        for i in range(0, len(row), 3):
            if sum(row[i:i + 3]) + 120 < sum(back[i:i + 3]):
                cols.add(x0 + i // 3)
    return cols


def text_only(picture, back=None):
    """The text of a picture over `back` (a picture of the same size, or else the
    picture's commonest colour), black on white; greyed text too."""
    if back is None:
        pixels = [picture.rgb[i:i + 3] for i in range(0, len(picture.rgb), 3)]
        common = max(set(pixels), key=pixels.count)
        back = Picture(picture.width, picture.height, common * (len(pixels)))
    rgb = bytearray(b"\xff" * len(picture.rgb))
    for i in range(0, len(rgb), 3):
        if sum(picture.rgb[i:i + 3]) + 90 < sum(back.rgb[i:i + 3]):
            rgb[i:i + 3] = b"\0\0\0"
    return Picture(picture.width, picture.height, bytes(rgb))


def alike(a, b):
    """Share of the dark pixels two black-on-white pictures have in common."""
    da = {i for i in range(0, len(a.rgb), 3) if a.rgb[i] == 0}
    db = {i for i in range(0, len(b.rgb), 3) if b.rgb[i] == 0}
    return len(da & db) / max(1, len(da | db))
