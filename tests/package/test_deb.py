# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Debian package: built with CPack from a build tree, its control fields and files,
lintian, then installed with apt-get and played by an ordinary user under Xvfb, and
removed again. The machine is left as it was found, an earlier torvane package included.

Usage (as root): test_deb.py BUILD_DIR"""

import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

# The real-window tests' harness, a package in tests/e2e, and the install test's checks.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness.score_file import score_table  # noqa: E402
from harness.waits import wait_until  # noqa: E402
from harness.xserver import Game, run  # noqa: E402
from harness.pixels import Picture  # noqa: E402
from harness.sources import APP_ID  # noqa: E402
from test_install import (MIME_TYPE, REPLAY, check_desktop_files,  # noqa: E402
                          exec_arguments, installed_files, mime_type_of,
                          thumbnailer_entry)

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
PLAYER = "nobody"  # an ordinary account with no home of its own: the test gives it one
PROGRAM_DIR = "/usr/libexec/torvane"
# Older games run as root kept their table beside the program: one entry, "old", 7700 points.
OLD_TABLE_FILE = os.path.join(PROGRAM_DIR, "data.dat")
OLD_TABLE = score_table([("old", 7700, "2023/1/2")])

# Lintian warnings that are kept, each for a reason (anything else fails the test).
KEPT_WARNINGS = {
    "initial-upload-closes-no-bugs":
        "the package is built by the project, not uploaded to Debian: there is no ITP bug",
}
# Debian's PATH for ordinary users, games included.
APT_ENV = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
USER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def sh(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, timeout=900, **kw)


def configured(name):
    header = open(os.path.join(BUILD, "generated", "build_config.h")).read()
    return re.search(rf'#define {name} "([^"]*)"', header).group(1)


def build_package(out):
    sh("cpack", "-G", "DEB", "-B", out, cwd=BUILD)
    debs = [f for f in os.listdir(out) if f.startswith("torvane_") and f.endswith(".deb")]
    assert len(debs) == 1, os.listdir(out)
    return os.path.join(out, debs[0])


def check_fields(deb):
    arch = sh("dpkg", "--print-architecture").stdout.strip()
    version = configured("TORVANE_VERSION")
    assert os.path.basename(deb) == f"torvane_{version}-1_{arch}.deb", deb
    field = lambda name: sh("dpkg-deb", "-f", deb, name).stdout.strip()  # noqa: E731
    assert field("Package") == "torvane"
    assert field("Version") == f"{version}-1"
    assert field("Architecture") == arch
    assert field("Section") == "games"
    assert field("Priority") == "optional"
    assert re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>@\s]+>", field("Maintainer")), field("Maintainer")
    assert field("Homepage") == configured("TORVANE_HOMEPAGE_URL")
    depends = [d.strip() for d in field("Depends").split(",")]
    for lib in ("libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6",
                "libsdl2-2.0-0", "libstdc++6"):
        assert any(d.startswith(lib + " ") or d == lib for d in depends), (lib, depends)
    assert "fonts-wqy-microhei | fonts-noto-cjk" in depends, depends
    assert "qt6-translations-l10n" in depends, depends
    assert field("Recommends") == "qt6-wayland"
    assert field("Description").startswith("arcade game of depth charges against submarines\n")


def check_files(deb):
    listing = sh("dpkg-deb", "-c", deb).stdout.splitlines()
    files = {}
    for line in listing:
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        assert owner == "root/root", line
        if not mode.startswith("d"):
            files[path.removeprefix(".")] = mode
    assert set(files) == set(installed_files("/usr")), sorted(files)
    for path, mode in files.items():
        executable = path in ("/usr/games/torvane", "/usr/libexec/torvane/torvane")
        assert mode == ("-rwxr-xr-x" if executable else "-rw-r--r--"), (path, mode)


def check_lintian(deb):
    r = subprocess.run(["lintian", "--no-tag-display-limit", "--display-info", deb],
                       capture_output=True, text=True, timeout=900)
    print(r.stdout, end="")
    tags = [line.split()[:3] for line in r.stdout.splitlines() if re.match(r"^[EWIXP]: ", line)]
    errors = [t for t in tags if t[0] == "E:"]
    assert not errors, errors
    warnings = {t[2] for t in tags if t[0] == "W:"}
    assert warnings <= set(KEPT_WARNINGS), warnings - set(KEPT_WARNINGS)
    # Hardening is noted only as information, but every one of it is wanted.
    hardening = [t for t in tags if t[2].startswith("hardening-")]
    assert not hardening, hardening


def check_contents(deb):
    root = tempfile.mkdtemp(prefix="torvane-deb-")
    try:
        sh("dpkg-deb", "-x", deb, root)
        check_desktop_files(os.path.join(root, "usr"), "/usr/games/torvane")
        xml = open(os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")).read()
        homepage = configured("TORVANE_HOMEPAGE_URL").replace("&", "&amp;")
        assert f'<url type="homepage">{homepage}</url>' in xml
        assert re.search(r'<release version="[0-9.]+" date="\d{4}-\d\d-\d\d"/>', xml)
    finally:
        shutil.rmtree(root)


def man_pages_excluded():
    """Slim container images tell dpkg to leave out every manual page."""
    config = "/etc/dpkg/dpkg.cfg.d"
    return any("path-exclude=/usr/share/man" in open(os.path.join(config, f)).read()
               for f in os.listdir(config) if os.path.isfile(os.path.join(config, f)))


class MachineState:
    """What the package test changes on the machine, noted before and put back after."""

    def __init__(self, scratch):
        self.scratch = scratch
        # A table an older game left there, which purging a package takes away.
        self.old_table = (open(OLD_TABLE_FILE, "rb").read() if os.path.isfile(OLD_TABLE_FILE)
                          else None)
        self.packages = self.installed()
        self.earlier = None
        if "torvane" in self.packages:
            # Kept as a package of its own so that it can be put back exactly.
            sh("dpkg-repack", "torvane", cwd=scratch)
            self.earlier = os.path.join(scratch, next(
                f for f in os.listdir(scratch) if f.startswith("torvane_")))
            self.earlier_manual = "torvane" in sh("apt-mark", "showmanual").stdout.split()
            # Out of the way, so that the package under test is installed even when the
            # earlier one has the same version.
            sh("apt-get", "purge", "-y", "torvane", env=APT_ENV)

    @staticmethod
    def installed():
        out = sh("dpkg-query", "-W", "-f", "${Package}:${Architecture} ${db:Status-Abbrev}\\n")
        return {line.split(":")[0] for line in out.stdout.splitlines() if " ii" in line}

    def restore(self):
        subprocess.run(["apt-get", "purge", "-y", "torvane"], env=APT_ENV, capture_output=True,
                       timeout=900)
        if self.old_table is None and os.path.isdir(PROGRAM_DIR):
            if os.path.isfile(OLD_TABLE_FILE):
                os.remove(OLD_TABLE_FILE)
            if not os.listdir(PROGRAM_DIR):
                os.rmdir(PROGRAM_DIR)
        added = self.installed() - self.packages
        if added:
            sh("apt-get", "purge", "-y", *sorted(added), env=APT_ENV)
        if self.earlier:
            sh("dpkg", "-i", self.earlier, env=APT_ENV)
            if not self.earlier_manual:
                sh("apt-mark", "auto", "torvane")
        if self.old_table is not None:
            os.makedirs(PROGRAM_DIR, exist_ok=True)
            with open(OLD_TABLE_FILE, "wb") as f:
                f.write(self.old_table)
        assert self.installed() == self.packages, self.installed() ^ self.packages


def package_dir_listing(leftovers):
    """What lies in the package's program directory, apart from what was there before."""
    return set(os.listdir(PROGRAM_DIR)) - leftovers


def play_installed_game(xvfb, user, leftovers):
    """The installed game, started from the menu's command by `user` (None: root). Whoever
    plays, the table goes to the player's data directory, starting from the one an older
    game left beside the program, and the package's directory keeps only what the package
    installed."""
    program = shutil.which("torvane", path=USER_PATH)
    assert program == "/usr/games/torvane", program
    game = Game(xvfb, user=user, program=program)
    game.env["PATH"] = USER_PATH
    installed = package_dir_listing(leftovers)
    game.start()
    try:
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0, open(game.log, errors="replace").read()
        saved = os.path.join(game.home, ".local/share/torvane/data.dat")
        wait_until(lambda: os.path.exists(saved), 10, what="the player's leaderboard")
        assert open(saved, "rb").read() == OLD_TABLE
        assert open(OLD_TABLE_FILE, "rb").read() == OLD_TABLE
        assert os.stat(saved).st_uid == pwd.getpwnam(user or "root").pw_uid
        assert package_dir_listing(leftovers) == installed, (
            f"{user or 'root'} wrote beside the installed program",
            sorted(package_dir_listing(leftovers) - installed))
    finally:
        game.stop()


def check_replays_known(scratch):
    """The installed file type is in the desktop's database (shared-mime-info's trigger
    built it), and the installed thumbnailer pictures a replay for an ordinary user with
    nothing but the picture's folder to write."""
    assert mime_type_of(os.path.abspath(REPLAY), ["/usr/share"]) == MIME_TYPE
    folder = tempfile.mkdtemp(prefix="torvane-thumbnail-", dir=scratch)
    account = pwd.getpwnam(PLAYER)
    os.chown(folder, account.pw_uid, account.pw_gid)
    os.chmod(folder, 0o700)
    replay = os.path.join(scratch, "game.tvr")
    shutil.copy(REPLAY, replay)
    os.chmod(replay, 0o644)
    out = os.path.join(folder, "out.png")
    command = exec_arguments(thumbnailer_entry("/usr")["Exec"],
                             {"%i": replay, "%o": out, "%s": "256"})
    subprocess.run(command, env={}, check=True, capture_output=True, timeout=120,
                   user=account.pw_uid, group=account.pw_gid, extra_groups=[])
    assert os.listdir(folder) == ["out.png"], os.listdir(folder)
    assert Picture.load(out).width == 256


def test_package_builds_installs_plays_and_goes(xvfb):
    assert os.geteuid() == 0, "installs a package: run as root"
    scratch = tempfile.mkdtemp(prefix="torvane-package-")
    os.chmod(scratch, 0o755)  # apt's download user reads the package from here
    try:
        deb = build_package(scratch)
        check_fields(deb)
        check_files(deb)
        check_lintian(deb)
        check_contents(deb)

        state = MachineState(scratch)
        try:
            # The table of an older game run as root, and whatever else lies there.
            os.makedirs(PROGRAM_DIR, exist_ok=True)
            with open(OLD_TABLE_FILE, "wb") as f:
                f.write(OLD_TABLE)
            leftovers = set(os.listdir(PROGRAM_DIR))
            sh("apt-get", "install", "-y", deb, env=APT_ENV)
            assert sh("dpkg-query", "-W", "-f", "${Version}", "torvane").stdout.endswith("-1")
            assert package_dir_listing(leftovers) == {
                os.path.basename(f) for f in installed_files("/usr")
                if os.path.dirname(f) == PROGRAM_DIR}
            if not man_pages_excluded():
                assert sh("man", "-w", "torvane").stdout.strip().endswith("/torvane.6.gz")
            check_replays_known(scratch)
            play_installed_game(xvfb, PLAYER, leftovers)
            play_installed_game(xvfb, None, leftovers)

            sh("apt-get", "purge", "-y", "torvane", env=APT_ENV)
            assert not os.path.exists("/usr/games/torvane")
            if leftovers == {"data.dat"}:
                assert not os.path.exists(PROGRAM_DIR), os.listdir(PROGRAM_DIR)
            else:
                assert not os.path.exists(OLD_TABLE_FILE)
        finally:
            state.restore()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    run([test_package_builds_installs_plays_and_goes])
