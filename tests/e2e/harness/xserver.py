# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game in a real X window under its own Xvfb: start it, press keys, click, find its
windows, and run a test script's functions one by one, each on a fresh X server."""

import contextlib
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

from Xlib import X, XK, display as xdisplay, protocol

from .sources import CUES, constant, text
from .waits import wait_until

TITLE = text("kWindowTitle")
CLIENT_H = constant("kClientSize")[1]
# Every game a test starts is dealt from this seed (`torvane --seed`), so that each test
# meets the same submarines and aircraft on every run and decides the first time. Left
# alone, the ship parked where it starts, this game lasts 30 s or more before the bombs
# end it: a check that needs the ship afloat fits well inside, or stops the game while it
# waits (Game.frozen).
SEED = 32
# The line `torvane --frame-stats` prints as it ends.
FRAME_STATS = re.compile(r"frame stats: (\d+) frames, interval median ([\d.]+) ms, "
                         r"p99 ([\d.]+) ms, max ([\d.]+) ms")

# Set by the sanitizer stage: every game's log is then searched for sanitizer reports when
# the game ends, and a report fails the test.
CHECK_SANITIZERS = bool(os.environ.get("TORVANE_SANITIZER_CHECK"))
# What a sanitizer build reads from its environment; the game gets them too.
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH",
                     "UBSAN_SYMBOLIZER_PATH")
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
        end_process(self.proc)


def client_message_round_trip(xvfb, send, answered, select, timeout=30, what="an answer"):
    """Sends a client message on a connection of its own and waits for the event that
    answers it: the sign that its receiver has handled every event it had before.
    `select(display)` chooses the events to hear, `send(display)` sends the message and
    `answered(event)` tells the answer."""
    d = xdisplay.Display(xvfb.name)
    try:
        select(d)
        d.sync()
        send(d)
        d.flush()
        deadline = time.monotonic() + timeout
        while True:
            while d.pending_events():
                if answered(d.next_event()):
                    return
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.02)
    finally:
        d.close()


class KeyPresses:
    """Counts the presses of `key` the X server delivers to a window, its auto-repeats
    included, heard on a connection of its own beside the game's: the sign that a held key
    has repeated."""

    def __init__(self, xvfb, wid, key):
        self.d = xdisplay.Display(xvfb.name)
        self.code = self.d.keysym_to_keycode(XK.string_to_keysym(key))
        self.d.create_resource_object("window", wid).change_attributes(
            event_mask=X.KeyPressMask)
        self.d.sync()
        self.count = 0

    def __call__(self):
        while self.d.pending_events():
            event = self.d.next_event()
            if event.type == X.KeyPress and event.detail == self.code:
                self.count += 1
        return self.count

    def close(self):
        self.d.close()


def end_process(proc, timeout=10, sig=signal.SIGTERM):
    """Asks a process to end with `sig`, and kills it if it has not within `timeout`."""
    if proc.poll() is not None:
        return
    proc.send_signal(sig)
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


# Private game directories made by this run; removed after each test.
_game_dirs = []


class Game:
    """One copy of the game, run from a private directory holding the program and its
    wave files, so that its data.dat never touches the build tree."""

    def __init__(self, xvfb, workdir=None, env=None, copy_waves=True, user=None, program=None,
                 seed=SEED):
        self.xvfb = xvfb
        self.seed = seed  # None: dealt from the clock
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
            for cue in CUES:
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
        seed = [] if self.seed is None else ["--seed", str(self.seed)]
        self.proc = subprocess.Popen([self.exe, *seed, *args], cwd=self.dir, env=self.env,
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

    def answer(self, *args, env=None, timeout=60):
        """The finished run (stdout, stderr, exit status) of the program with `args`, for
        the options that answer and end: beside any copy that plays, in the same folder."""
        return subprocess.run([self.exe, *args], cwd=self.dir, env=env or self.env,
                              capture_output=True, text=True, timeout=timeout)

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

    def has_focus(self, wid=None):
        """True when the keyboard's focus is on the game's window `wid` (default: the main
        one) or inside it."""
        wid = wid or self.wid
        window = self.xvfb.x.get_input_focus().focus  # a number for None or PointerRoot
        while hasattr(window, "query_tree"):
            if window.id == wid:
                return True
            tree = window.query_tree()
            # The root window's parent comes back as the number 0, not a window.
            if getattr(tree.parent, "id", X.NONE) in (X.NONE, tree.root.id):
                return False
            window = tree.parent
        return False

    def focus(self, wid=None):
        """Gives the keyboard to the game's window `wid` (default: the main one) and waits
        until the X server has: key events sent after it reach the window after its focus
        event."""
        wid = wid or self.wid
        self.xdotool("windowactivate", "--sync", str(wid), check=False)
        self.xdotool("windowfocus", "--sync", str(wid), check=False)
        wait_until(lambda: self.has_focus(wid), 10, interval=0.05,
                   what=f"the game's window {wid} to take the focus")

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def key_down(self, key):
        self.xdotool("keydown", key)

    def key_up(self, key):
        self.xdotool("keyup", key)

    def hold_until_repeated(self, key, presses=3, timeout=30):
        """Holds `key` down until the X server has delivered `presses` presses of it to
        the game's window (the first and its auto-repeats), then lets it go."""
        heard = KeyPresses(self.xvfb, self.wid, key)
        try:
            self.key_down(key)
            try:
                wait_until(lambda: heard() >= presses, timeout, interval=0.02,
                           what=f"{key} held to repeat")
            finally:
                self.key_up(key)
        finally:
            heard.close()

    def hold_with_a_plain_repeat(self, key, timeout=30):
        """Holds `key` down, and while it is down gives the game one of its repeats as X11
        now and then delivers it: a release and a press with the same time stamp, the
        release read before the press has come, so that Qt cannot mark the pair as a
        repeat. Then lets the key go."""
        d = xdisplay.Display(self.xvfb.name)
        try:
            code = d.keysym_to_keycode(XK.string_to_keysym(key))
            window = d.create_resource_object("window", self.wid)
            window.change_attributes(event_mask=X.KeyPressMask)
            d.sync()
            self.key_down(key)
            try:
                def pressed():
                    while d.pending_events():
                        e = d.next_event()
                        if e.type == X.KeyPress and e.detail == code:
                            return e
                    return None
                press = wait_until(pressed, timeout, interval=0.02, what=f"{key} pressed")
                for kind in (protocol.event.KeyRelease, protocol.event.KeyPress):
                    window.send_event(kind(
                        time=press.time + 1, root=d.screen().root, window=window,
                        child=X.NONE, root_x=0, root_y=0, event_x=0, event_y=0,
                        state=0, detail=code, same_screen=1), event_mask=X.NoEventMask)
                    d.sync()
                    self.answer_ping(timeout)  # read by the game before what follows
            finally:
                self.key_up(key)
        finally:
            d.close()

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

    def answer_ping(self, timeout=30):
        """Waits until the game answers a _NET_WM_PING sent now (Qt answers it from its
        event loop, paused or not): it has then handled every event it had before, a
        change of its window's size or state included."""
        stamp = time.monotonic_ns() & 0xFFFFFFFF

        def send(d):
            ping, protocols = d.intern_atom("_NET_WM_PING"), d.intern_atom("WM_PROTOCOLS")
            w = d.create_resource_object("window", self.wid)
            w.send_event(protocol.event.ClientMessage(
                window=w, client_type=protocols, data=(32, [ping, stamp, self.wid, 0, 0])),
                event_mask=X.NoEventMask)

        def answered(event):
            return event.type == X.ClientMessage and list(event.data[1])[1] == stamp

        client_message_round_trip(
            self.xvfb, send, answered,
            lambda d: d.screen().root.change_attributes(event_mask=X.StructureNotifyMask),
            timeout, "the game to answer a ping")

    def other_windows(self):
        """The game's visible windows other than the main one: menus, boxes, tooltips, the
        leaderboard."""
        r = self.xdotool("search", "--onlyvisible", "--pid", str(self.proc.pid), "", check=False)
        # Under a window manager the search also lists the manager's frames: only windows
        # the game's own connection made share the high bits of its main window's id.
        client = ~self.xvfb.x.display.info.resource_id_mask
        return [int(w) for w in r.stdout.split()
                if int(w) != self.wid and int(w) & client == self.wid & client]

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

    @contextlib.contextmanager
    def frozen(self):
        """Stops the whole process (SIGSTOP) for the block: no frame runs, so no game time
        passes while a slow machine takes its time over whatever the test waits for."""
        self.proc.send_signal(signal.SIGSTOP)
        try:
            yield
        finally:
            self.proc.send_signal(signal.SIGCONT)

    def wait_exit(self, timeout=30):
        try:
            status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the game did not end")
        check_sanitizer_log(self.log)
        return status

    def stop(self):
        if self.proc is not None:
            end_process(self.proc)
            check_sanitizer_log(self.log)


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


@contextlib.contextmanager
def fresh_xvfb():
    xvfb = Xvfb()
    try:
        yield xvfb
    finally:
        xvfb.stop()


def run(tests, fixture=fresh_xvfb):
    """Runs each test function with what a fresh `fixture` (a context manager) gives, by
    default an Xvfb of its own; prints a closing 'N passed, N failed'."""
    passed = failed = 0
    for test in tests:
        try:
            with fixture() as given:
                test(given)
            _check_game_dirs()
            passed += 1
            print(f"PASS {test.__name__}", flush=True)
        except Exception as e:  # a failed check or a broken run both fail the test
            failed += 1
            print(f"FAIL {test.__name__}: {e}", flush=True)
            traceback.print_exc()
        finally:
            while _game_dirs:
                shutil.rmtree(_game_dirs.pop(), ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


def window_named(game, title):
    """The game's visible window with this exact title, or None."""
    found = game.windows(title=title)
    return found[0] if found else None


def client_point(game, x, y):
    """Screen coordinates of a point of the client area (the board's top-left is 0, 0)."""
    bx, by = game.board_origin()
    return bx + x, by + y
