# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Debian packages: built with CPack from a build tree, their control fields and files,
lintian; then the game is installed with apt-get and played by an ordinary user under Xvfb,
the server installed and its service run on the loopback, and both removed again. The
machine is left as it was found, earlier torvane and torvane-server packages included.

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
from harness.sources import APP_ID, CUES  # noqa: E402
from server_deb import (DEFAULTS, SERVER_PROGRAM, SERVICE_STATE, UNIT,  # noqa: E402
                        check_server_fields, check_unit, make_service_state,
                        serve_installed_board, server_files)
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
# Lintian also notes, as information, package-supports-alternative-init-but-no-init.d-script:
# the server ships no init script, as its confinement is systemd's (DynamicUser= and the rest).
SERVER_KEPT_WARNINGS = {
    **KEPT_WARNINGS,
    "non-standard-file-perm":
        "/etc/default/torvane-server is root's alone (0600): it may hold the PostgreSQL "
        "database's password; systemd reads it as root",
}
PACKAGES = ("torvane", "torvane-server")
KEPT_SUFFIX = ".kept-by-package-test"
# Debian's PATH for ordinary users, games included.
APT_ENV = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
USER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def sh(*cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, timeout=900, **kw)


def configured(name):
    header = open(os.path.join(BUILD, "generated", "build_config.h")).read()
    return re.search(rf'#define {name} "([^"]*)"', header).group(1)


def build_packages(out):
    """The game's package and the server's."""
    sh("cpack", "-G", "DEB", "-B", out, cwd=BUILD)
    debs = {f.split("_")[0]: f for f in os.listdir(out) if f.endswith(".deb")}
    assert sorted(debs) == sorted(PACKAGES), os.listdir(out)
    return [os.path.join(out, debs[p]) for p in PACKAGES]


def field_of(deb, name):
    return sh("dpkg-deb", "-f", deb, name).stdout.strip()


def check_fields(deb):
    arch = sh("dpkg", "--print-architecture").stdout.strip()
    version = configured("TORVANE_VERSION")
    assert os.path.basename(deb) == f"torvane_{version}-1_{arch}.deb", deb
    field = lambda name: field_of(deb, name)  # noqa: E731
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


def files_of(deb):
    """The package's files and their modes, all root's."""
    files = {}
    for line in sh("dpkg-deb", "-c", deb).stdout.splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        assert owner == "root/root", line
        if not mode.startswith("d"):
            files[path.removeprefix(".")] = mode
    return files


def check_files(deb):
    files = files_of(deb)
    assert set(files) == set(installed_files("/usr")), sorted(files)
    for path, mode in files.items():
        executable = path in ("/usr/games/torvane", "/usr/libexec/torvane/torvane")
        assert mode == ("-rwxr-xr-x" if executable else "-rw-r--r--"), (path, mode)


def check_server_package(deb):
    arch = sh("dpkg", "--print-architecture").stdout.strip()
    check_server_fields(deb, configured("TORVANE_VERSION"), arch, field_of)
    assert files_of(deb) == server_files(CUES), sorted(files_of(deb).items())
    said = check_lintian(deb, SERVER_KEPT_WARNINGS)
    odd_modes = [line for line in said.splitlines() if " non-standard-file-perm " in line]
    assert all(line.endswith(f"[{DEFAULTS[1:]}]") for line in odd_modes), odd_modes


def check_lintian(deb, kept=KEPT_WARNINGS):
    r = subprocess.run(["lintian", "--no-tag-display-limit", "--display-info", deb],
                       capture_output=True, text=True, timeout=900)
    print(r.stdout, end="")
    tags = [line.split()[:3] for line in r.stdout.splitlines() if re.match(r"^[EWIXP]: ", line)]
    errors = [t for t in tags if t[0] == "E:"]
    assert not errors, errors
    warnings = {t[2] for t in tags if t[0] == "W:"}
    assert warnings <= set(kept), warnings - set(kept)
    # Hardening is noted only as information, but every one of it is wanted.
    hardening = [t for t in tags if t[2].startswith("hardening-")]
    assert not hardening, hardening
    return r.stdout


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
        # A service's leaderboard, which purging the server's package takes away: moved
        # aside beside itself, with its owners and modes.
        self.kept_state = [path for path in SERVICE_STATE if os.path.lexists(path)]
        for path in self.kept_state:
            os.rename(path, path + KEPT_SUFFIX)
        # Earlier packages, each kept as a package of its own so that it can be put back
        # exactly, with whether it was installed by hand.
        self.earlier = {}
        manual = sh("apt-mark", "showmanual").stdout.split()
        for package in PACKAGES:
            if package in self.packages:
                before = set(os.listdir(scratch))
                sh("dpkg-repack", package, cwd=scratch)
                (repacked,) = set(os.listdir(scratch)) - before
                self.earlier[package] = (os.path.join(scratch, repacked), package in manual)
        if self.earlier:
            # Out of the way, so that the packages under test are installed even when the
            # earlier ones have the same version.
            sh("apt-get", "purge", "-y", *self.earlier, env=APT_ENV)

    @staticmethod
    def installed():
        out = sh("dpkg-query", "-W", "-f", "${Package}:${Architecture} ${db:Status-Abbrev}\\n")
        return {line.split(":")[0] for line in out.stdout.splitlines() if " ii" in line}

    def restore(self):
        subprocess.run(["apt-get", "purge", "-y", *PACKAGES], env=APT_ENV, capture_output=True,
                       timeout=900)
        if self.old_table is None and os.path.isdir(PROGRAM_DIR):
            if os.path.isfile(OLD_TABLE_FILE):
                os.remove(OLD_TABLE_FILE)
            if not os.listdir(PROGRAM_DIR):
                os.rmdir(PROGRAM_DIR)
        added = self.installed() - self.packages
        if added:
            sh("apt-get", "purge", "-y", *sorted(added), env=APT_ENV)
        for package, (deb, by_hand) in self.earlier.items():
            sh("dpkg", "-i", deb, env=APT_ENV)
            if not by_hand:
                sh("apt-mark", "auto", package)
        for path in SERVICE_STATE:
            if os.path.islink(path):
                os.remove(path)
            elif os.path.isdir(path):
                shutil.rmtree(path)
        for path in self.kept_state:
            os.rename(path + KEPT_SUFFIX, path)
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
        deb, server_deb = build_packages(scratch)
        check_fields(deb)
        check_files(deb)
        check_lintian(deb)
        check_contents(deb)
        check_server_package(server_deb)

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

            install_and_serve(server_deb, scratch)
            if leftovers == {"data.dat"}:
                assert not os.path.exists(PROGRAM_DIR), os.listdir(PROGRAM_DIR)
            else:
                assert not os.path.exists(OLD_TABLE_FILE)
        finally:
            state.restore()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def install_and_serve(deb, scratch):
    """The server's package installs, its unit as installed is clean, the service serves a
    board on the loopback, and a purge takes everything away, its settings and the
    service's leaderboard included."""
    sh("apt-get", "install", "-y", deb, env=APT_ENV)
    assert os.path.isfile(SERVER_PROGRAM) and os.path.isfile(UNIT)
    assert os.stat(DEFAULTS).st_mode & 0o077 == 0, oct(os.stat(DEFAULTS).st_mode)
    check_unit(UNIT, man_pages=not man_pages_excluded())
    if not man_pages_excluded():
        assert sh("man", "-w", "8", "torvane-server").stdout.strip().endswith(
            "/torvane-server.8.gz")
    serve_installed_board(scratch, wait_until)
    make_service_state()
    sh("apt-get", "purge", "-y", "torvane-server", env=APT_ENV)
    for path in (SERVER_PROGRAM, UNIT, DEFAULTS, "/usr/share/torvane-server", *SERVICE_STATE):
        assert not os.path.lexists(path), path
    assert not os.path.lexists("/etc/systemd/system/multi-user.target.wants/"
                               "torvane-server.service")


if __name__ == "__main__":
    run([test_package_builds_installs_plays_and_goes])
