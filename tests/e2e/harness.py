"""Drives the built game in a real X window under Xvfb: start it, press keys, click,
take screenshots and read their pixels. Used by the test_*.py scripts beside it."""

import os
import pwd
import re
import shutil
import signal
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
        """Visible top-level windows of the game other than the main one (boxes, menus,
        the leaderboard)."""
        r = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.proc.pid),
                         "--name", ".*", check=False)
        return [int(w) for w in r.stdout.split() if int(w) != self.wid]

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
