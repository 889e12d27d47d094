"""Drives the built game in a real X window under Xvfb: start it, press keys, click,
take screenshots and read their pixels. Used by the test_*.py scripts beside it."""

import contextlib
import functools
import os
import pwd
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback

from Xlib import X, display as xdisplay, protocol

TITLE = "Torvane V3.0"
BOARD_W, BOARD_H = 406, 362
CLIENT_H = 380

# Set by the sanitizer stage: every game's log is then searched for sanitizer reports when
# the game ends, and a report fails the test.
CHECK_SANITIZERS = bool(os.environ.get("TORVANE_SANITIZER_CHECK"))
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
_REPORT = re.compile(r"(ERROR|WARNING): (Address|Leak|UndefinedBehavior)Sanitizer"
                     r"|: runtime error: ")


def sanitizer_reports(text):
    """The lines of `text` that open an AddressSanitizer, LeakSanitizer or
    UndefinedBehaviorSanitizer report."""
    return [line for line in text.splitlines() if _REPORT.search(line)]


def check_sanitizer_log(path):
    """Fails when the log at `path` holds a sanitizer report (only in the sanitizer stage)."""
    if not CHECK_SANITIZERS or not os.path.exists(path):
        return
    text = open(path, errors="replace").read()
    if sanitizer_reports(text):
        raise AssertionError(f"sanitizer report in {path}:\n{text[-20000:]}")


def wait_until(condition, timeout=30.0, interval=0.1, what="condition"):
    """Polls `condition` until it returns a true value; fails the test after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Xvfb:
    def __init__(self, width=1024, height=768):
        # Xvfb picks a free display itself and reports it, so parallel runs never collide.
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            reported = pipe.readline().strip()
        if not reported:
            raise RuntimeError("Xvfb did not start")
        self.number = int(reported)
        self.name = f":{self.number}"
        self.x = wait_until(self._connect, 30, what="X connection")

    def _connect(self):
        try:
            return xdisplay.Display(self.name)
        except Exception:
            return None

    def stop(self):
        try:
            self.x.close()
        except Exception:
            pass
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


# Private game directories made by this run; removed after each test.
_game_dirs = []


class Game:
    """One copy of the game, run from a private directory holding the program and its
    wave files, so that its data.dat never touches the build tree."""

    def __init__(self, xvfb, workdir=None, env=None, copy_waves=True, user=None, program=None):
        self.xvfb = xvfb
        self.user = user  # run as this account instead of the tester's own
        if workdir is None:
            workdir = tempfile.mkdtemp(prefix="torvane-e2e-")
            _game_dirs.append(workdir)
        self.dir = workdir
        if program:  # an installed game, run where it lies
            self.exe = program
            copy_waves = False
        else:
            binary = os.environ["TORVANE_BIN"]
            self.exe = os.path.join(self.dir, "torvane")
            if not os.path.exists(self.exe):
                shutil.copy2(binary, self.exe)
        if copy_waves:
            for cue in ("hit", "explo", "zindel", "zindel2"):
                src = os.path.join(os.path.dirname(binary), cue + ".wav")
                if os.path.exists(src):
                    shutil.copy2(src, self.dir)
        self.home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.dir, "runtime")
        os.makedirs(self.home, exist_ok=True)
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        if user:
            account = pwd.getpwnam(user)
            for d in (self.dir, self.home, self.runtime):
                os.chown(d, account.pw_uid, account.pw_gid)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": xvfb.name,
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "PULSE_SERVER": "unix:/nonexistent/pulse",
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
        }
        self.env.update({k: os.environ[k] for k in SANITIZER_OPTIONS if k in os.environ})
        if env:
            self.env.update(env)
        self.env = {k: v for k, v in self.env.items() if v is not None}
        self.proc = None
        self.wid = None
        self.log = os.path.join(self.dir, "game.log")

    def start(self, wait_window=True, timeout=60, args=()):
        self.proc = subprocess.Popen([self.exe, *args], cwd=self.dir, env=self.env,
                                     stdout=open(self.log, "wb"), stderr=subprocess.STDOUT,
                                     **self._as_user())
        if wait_window:
            self.wid = wait_until(self.find_window, timeout, what="the game's window")
            wait_until(lambda: self.window_mapped(), timeout, what="the window to map")
            self.focus()
        return self

    def _as_user(self):
        if not self.user:
            return {}
        account = pwd.getpwnam(self.user)
        return {"user": account.pw_uid, "group": account.pw_gid, "extra_groups": []}

    def spawn_another(self):
        # Its log is searched for sanitizer reports when the test ends.
        log = open(os.path.join(self.dir, f"another-{time.monotonic_ns()}.log"), "wb")
        return subprocess.Popen([self.exe], cwd=self.dir, env=self.env,
                                stdout=log, stderr=subprocess.STDOUT)

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *args], env={**self.env}, capture_output=True,
                              text=True, check=check, timeout=60)

    def windows(self, pid=None, title=TITLE):
        pid = pid or self.proc.pid
        r = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                         "^" + title + "$", check=False)
        return [int(w) for w in r.stdout.split()]

    def find_window(self):
        if self.proc.poll() is not None:
            raise AssertionError(f"the game ended early with {self.proc.returncode}: "
                                 + open(self.log, errors="replace").read())
        ws = self.windows()
        return ws[0] if ws else None

    def window_mapped(self):
        try:
            w = self.xvfb.x.create_resource_object("window", self.wid)
            return w.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def geometry(self, wid=None):
        """(x, y, width, height) of a window on the root."""
        w = self.xvfb.x.create_resource_object("window", wid or self.wid)
        g = w.get_geometry()
        root = self.xvfb.x.screen().root
        t = root.translate_coords(w, 0, 0)
        return t.x, t.y, g.width, g.height

    def board_origin(self):
        x, y, w, h = self.geometry()
        return x, y + (h - CLIENT_H)

    def focus(self):
        self.xdotool("windowactivate", "--sync", str(self.wid), check=False)
        self.xdotool("windowfocus", "--sync", str(self.wid), check=False)
        time.sleep(0.2)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def key_down(self, key):
        self.xdotool("keydown", key)

    def key_up(self, key):
        self.xdotool("keyup", key)

    def click(self, x, y):
        # A move to where the pointer already is never "happens": --sync would wait 15 s.
        pointer = self.xvfb.x.screen().root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def close_window(self):
        """Asks the window to close, as a window manager's close button does."""
        d = self.xvfb.x
        w = d.create_resource_object("window", self.wid)
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        ev = protocol.event.ClientMessage(window=w, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        w.send_event(ev, event_mask=X.NoEventMask)
        d.flush()

    def other_windows(self):
        """The game's visible windows other than the main one: menus, boxes, tooltips, the
        leaderboard."""
        r = self.xdotool("search", "--onlyvisible", "--pid", str(self.proc.pid), "", check=False)
        root = self.xvfb.x.screen().root.id
        return [int(w) for w in r.stdout.split() if int(w) not in (self.wid, root)]

    def rss_kb(self):
        """The game's resident memory in kB, or None once it has ended."""
        try:
            for line in open(f"/proc/{self.proc.pid}/status"):
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        except OSError:
            pass
        return None

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=30):
        try:
            status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the game did not end")
        check_sanitizer_log(self.log)
        return status

    def stop(self):
        if self.alive():
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc is not None:
            check_sanitizer_log(self.log)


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


def artifacts_dir(name):
    base = os.environ.get("TORVANE_ARTIFACTS", tempfile.gettempdir())
    d = os.path.join(base, name)
    os.makedirs(d, exist_ok=True)
    return d


def _check_game_dirs():
    """Searches every log left in this test's game folders, including those of copies
    started beside a game, for sanitizer reports."""
    for game_dir in _game_dirs:
        for name in sorted(os.listdir(game_dir)) if os.path.isdir(game_dir) else []:
            if name.endswith(".log"):
                check_sanitizer_log(os.path.join(game_dir, name))


def run(tests):
    """Runs each test function with a fresh Xvfb; prints a closing 'N passed, N failed'."""
    passed = failed = 0
    for test in tests:
        xvfb = Xvfb()
        try:
            test(xvfb)
            _check_game_dirs()
            passed += 1
            print(f"PASS {test.__name__}", flush=True)
        except Exception as e:  # a failed check or a broken run both fail the test
            failed += 1
            print(f"FAIL {test.__name__}: {e}", flush=True)
            traceback.print_exc()
        finally:
            xvfb.stop()
            while _game_dirs:
                shutil.rmtree(_game_dirs.pop(), ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


# --- Reading the board's pixels -------------------------------------------------------

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "render",
                      "assets")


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


# --- The leaderboard file ---------------------------------------------------------------

TABLE_BYTES = 540


def decode_table(data):
    """The ten (name, points, date) entries of a leaderboard file's bytes; a length count
    over 16 or a text that is not GBK raises ValueError."""
    def text(offset):
        n = int.from_bytes(data[offset:offset + 2].ljust(2, b"\0"), "little")
        if n > 16:
            raise ValueError(f"length count {n} at offset {offset}")
        return data[offset + 2:offset + 2 + n].decode("gbk")

    entries = []
    for k in range(10):
        base = k * 54
        points = int.from_bytes(data[base + 18:base + 22].ljust(4, b"\0"), "little", signed=True)
        entries.append((text(base), points, text(base + 36)))
    return entries


def text_record(text):
    data = text.encode("gbk")
    return struct.pack("<H", len(data)) + data + bytes(16 - len(data))


def points_record(points):
    return struct.pack("<i", points) + bytes(14)


def score_table(entries):
    """The 540 bytes of a table holding `entries` [(name, points, date)], best first."""
    table = b""
    for k in range(10):
        name, points, date = entries[k] if k < len(entries) else ("", 0, "")
        table += text_record(name) + points_record(points) + text_record(date)
    return table


def entry_of(data, k):
    """(name, points, date) of entry k (1 to 10) of a table's bytes."""
    return decode_table(data)[k - 1]


# --- Waiting on the screen ------------------------------------------------------------
# Every wait for something to show is a wait for the condition with a generous time-out:
# on a loaded machine a frame, a key press or a window can take seconds to come through.

def board_unchanged_for(game, seconds=1.5):
    """True when the board shows the same pixels `seconds` apart."""
    before = grab_board(game).rgb
    time.sleep(seconds)
    return grab_board(game).rgb == before


def wait_still(game, seconds=1.5, timeout=30, what="the board to stand still"):
    """Waits until the board has shown the same pixels for `seconds`: a paused game or a
    game held by a modal box. A running game always has something under way."""
    wait_until(lambda: board_unchanged_for(game, seconds), timeout, interval=0.05, what=what)


def wait_moving(game, timeout=40, what="the board to move"):
    """Waits until the board changes."""
    first = grab_board(game).rgb
    wait_until(lambda: grab_board(game).rgb != first, timeout, interval=0.1, what=what)


def window_named(game, title):
    """The game's visible window with this exact title, or None."""
    found = game.windows(title=title)
    return found[0] if found else None


def client_point(game, x, y):
    """Screen coordinates of a point of the client area (the board's top-left is 0, 0)."""
    bx, by = game.board_origin()
    return bx + x, by + y


# --- The things on the board -------------------------------------------------------------

SHIP_Y = 104
SHIP_X_MAX = 347
WATER_LINE = 119
AMMO_X, AMMO_Y, AMMO_STEP, MAGAZINE = 38, 5, 7, 7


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


def wait_ship_x(game, condition, timeout, what):
    """The ship's x once `condition` holds for it."""
    def met():
        x = ship_x(game)
        return (x,) if x is not None and condition(x) else None
    return wait_until(met, timeout, interval=0.03, what=what)[0]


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
    icon_pixels = charge().opaque
    count, gap = 0, False
    for i in range(MAGAZINE):
        x = AMMO_X + AMMO_STEP * i
        icon = sum(1 for dx, dy, c in icon_pixels if board.pixel(x + dx, AMMO_Y + dy) == c)
        bare = sum(1 for dx in range(6) for dy in range(6)
                   if board.pixel(x + dx, AMMO_Y + dy) == scene.pixel(x + dx, AMMO_Y + dy))
        if icon == len(icon_pixels):
            if gap:
                return None
            count += 1
        elif bare == 36:
            gap = True
        else:
            return None
    return count


# --- The status text ------------------------------------------------------------------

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
               for p in aircraft()):
            return False
        return all(self.read(board, line)[0] == self.start[line][0] for line in range(3))

    def number(self, board, line):
        return self.read(board, line)[1]

    def reads_as_start_score(self, board, line):
        """True when the number on `line` has the glyphs the score showed at the start."""
        return shape(self.number(board, line)) == shape(self.start[1][1])


def read_status(game, timeout=30):
    """(board, Status) as the game starts, read twice alike so that no aircraft or bomb
    passing over the text is taken for it."""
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


# --- Playing ----------------------------------------------------------------------------

@contextlib.contextmanager
def playing(xvfb, name, art, **options):
    """A game for one test, not yet started; afterwards its log goes to the artifacts
    directory `art` and its private directory away."""
    game = Game(xvfb, **options)
    try:
        yield game
    finally:
        game.stop()
        if os.path.exists(game.log):
            shutil.copy(game.log, os.path.join(art, name + ".log"))
        shutil.rmtree(game.dir, ignore_errors=True)


def message_boxes(game):
    """The game's message boxes (windows of its own other than the main one)."""
    return [w for w in game.windows() if w != game.wid]


def afloat(art, tries=3):
    """Makes `check(game)` a test run on a new, started game, for checks that need the ship
    afloat and playing. The bombs end a game some 10 to 25 s after its start, and the box
    that ends it holds everything still and takes the keys: a check cut short that way is
    tried again on a new game."""
    def wrap(check):
        def test(xvfb):
            for attempt in range(1, tries + 1):
                with playing(xvfb, check.__name__, art) as game:
                    game.start()
                    try:
                        check(game)
                        return
                    except AssertionError as e:
                        if attempt == tries or not game.alive() or not message_boxes(game):
                            raise
                        print(f"  the bombs ended the game during the check ({e}); again",
                              flush=True)
        test.__name__ = check.__name__
        return test
    return wrap


def dismiss_message_boxes(game, timeout=60):
    """Presses Return in the game's message boxes, as a player closes them, until none
    has come up for a second (a second bomb in the frame that ended the game ends it
    again). Returns how many were closed."""
    deadline = time.monotonic() + timeout
    closed, quiet_since = 0, None
    while True:
        assert time.monotonic() < deadline, "the message boxes kept coming"
        boxes = message_boxes(game)
        if boxes:
            quiet_since = None
            game.xdotool("windowfocus", "--sync", str(boxes[0]), check=False)
            game.key("Return")
            # The box goes away once the game has taken the key.
            try:
                wait_until(lambda: boxes[0] not in message_boxes(game), 10, interval=0.05,
                           what="the message box to close")
                closed += 1
            except AssertionError:
                pass  # the key went astray: press it again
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
        if message_boxes(game):
            dismiss_message_boxes(game)
            board = grab_board(game)
            game.key("F3")
        else:
            board = grab_board(game)
    return board


def confirm_end_of_game(game, status):
    """Closes the message boxes that ended the game and checks that the strength then
    reads 0 (the glyph the score showed at the start); play goes on."""
    assert dismiss_message_boxes(game) >= 1
    board = strength_after_the_end(game, status)
    assert status.reads_as_start_score(board, 2), (
        "a message box came up while the strength was not 0")


class Hunt:
    """Plays for points: holds the space bar while swinging the ship from side to side, so
    that its charges rain on every lane the submarines take and the bombs of the aircraft
    mostly fall where the ship has been."""

    LEFT_TURN, RIGHT_TURN = 20, 280

    def __init__(self, game):
        self.game = game
        self.heading = None

    def press(self):
        self.game.key_down("space")
        self.heading = None
        x = ship_on(grab_board(self.game))
        self._head("Left" if x and x[0] > 180 else "Right")

    def _head(self, key):
        if self.heading:
            self.game.key_up(self.heading)
        self.game.key_down(key)
        self.heading = key

    def step(self, board):
        ship = ship_on(board)
        if ship is None:
            return
        if self.heading == "Right" and ship[0] >= self.RIGHT_TURN:
            self._head("Left")
        elif self.heading == "Left" and ship[0] <= self.LEFT_TURN:
            self._head("Right")

    def release(self):
        for key in (self.heading, "space"):
            if key:
                self.game.key_up(key)
        self.heading = None


def play_until_scored(game, status, timeout=150, art=None, name="scored"):
    """Hunts until the score has risen, that is until a charge has struck a submarine
    and exploded. A message box on the way must be the end of the game: it is closed, the
    strength must then read 0, and play resumes. Returns the number of such endings; the
    board that showed the new score is saved to `art` when given."""
    hunt = Hunt(game)
    score = Change(status, 1)
    endings = 0
    started = time.monotonic()
    hunt.press()
    try:
        while not score.board:
            assert time.monotonic() - started < timeout, f"no points within {timeout} s"
            assert game.alive(), "the game ended"
            if message_boxes(game):
                hunt.release()
                if art:
                    Shot(game.xvfb, os.path.join(art, f"{name}-message-{endings}.png"))
                confirm_end_of_game(game, status)
                endings += 1
                hunt.press()
                continue
            board = grab_board(game)
            hunt.step(board)
            score.update(board)
            time.sleep(0.03)
    finally:
        hunt.release()
    if art:
        score.board.save(os.path.join(art, name + ".png"))
    print(f"  the score rose after {time.monotonic() - started:.1f} s of play, "
          f"{endings} game(s) ended on the way", flush=True)
    return endings
