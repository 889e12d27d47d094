# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""An installed game: its files in their freedesktop places, and the launcher starts it;
replays are a file type of their own, which the menu entry opens and the thumbnailer
pictures."""

import configparser
import os
import re
import shutil
import subprocess
import tempfile

from harness.pixels import Picture
from harness.score_file import TABLE_BYTES
from harness.recorded_play import REPLAY_TITLE_ZH
from harness.sources import APP_ID, CUES, ICON_SIZES, cmake_setting, string
from harness.waits import wait_until
from harness.xserver import Game, run


MIME_TYPE = cmake_setting("TORVANE_REPLAY_MIME_TYPE")
REPLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays",
                      "quick_exit.tvr")


def install(prefix):
    build_dir = os.path.dirname(os.environ["TORVANE_BIN"])
    subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], check=True,
                   capture_output=True, timeout=300)


def installed_files(prefix):
    """Every file an installation holds, relative to its prefix (also the package's list)."""
    files = ["games/torvane", "libexec/torvane/torvane",
             f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
             f"share/mime/packages/{APP_ID}.xml", f"share/thumbnailers/{APP_ID}.thumbnailer",
             "share/man/man6/torvane.6.gz", "share/man/zh_CN/man6/torvane.6.gz",
             "share/doc/torvane/copyright",
             "share/doc/torvane/changelog.Debian.gz",
             "share/qlogging-categories6/torvane.categories"]
    files += [f"libexec/torvane/{cue}.wav" for cue in CUES]
    files += [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    return [os.path.join(prefix, f) for f in files]


def mime_type_of(path, data_dirs):
    """The file type the desktop gives `path` (`xdg-mime query filetype`, as GNOME answers
    it), with only the file types of `data_dirs` and none of the user's own."""
    home = tempfile.mkdtemp(prefix="torvane-mime-home-")
    try:
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_DATA_HOME": home,
               "XDG_DATA_DIRS": ":".join(data_dirs), "XDG_CURRENT_DESKTOP": "GNOME",
               "GIO_USE_VFS": "local"}
        return subprocess.run(["xdg-mime", "query", "filetype", path], env=env, check=True,
                              capture_output=True, text=True, timeout=60).stdout.strip()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def check_replay_type(data_dirs):
    """Replays are of the game's type by their suffix and by their first line; another
    text is not."""
    folder = tempfile.mkdtemp(prefix="torvane-mime-files-")
    try:
        suffix = string("kReplaySuffix")
        named = {"game" + suffix: MIME_TYPE, "game with no suffix": MIME_TYPE,
                 "notes.txt": "text/plain"}
        for name in named:
            shutil.copy(REPLAY, os.path.join(folder, name))
        with open(os.path.join(folder, "notes.txt"), "w") as f:
            f.write("torvane is a game\n")
        found = {name: mime_type_of(os.path.join(folder, name), data_dirs) for name in named}
        assert found == named, found
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_mime_type(prefix):
    """The file type validates and builds into a database of its own, in which replays are
    recognised; the package's own database is left as it is."""
    share = tempfile.mkdtemp(prefix="torvane-mime-")
    try:
        shutil.copytree(os.path.join(prefix, "share/mime/packages"),
                        os.path.join(share, "mime/packages"))
        r = subprocess.run(["update-mime-database", "-V", os.path.join(share, "mime")],
                           capture_output=True, text=True, timeout=120,
                           env={**os.environ, "XDG_DATA_DIRS": share})
        assert r.returncode == 0 and "rror" not in r.stdout + r.stderr, r
        check_replay_type([share, "/usr/share"])
    finally:
        shutil.rmtree(share, ignore_errors=True)


def thumbnailer_entry(prefix):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(os.path.join(prefix, f"share/thumbnailers/{APP_ID}.thumbnailer"),
                encoding="utf-8")
    return parser["Thumbnailer Entry"]


def exec_arguments(value, fields):
    """The arguments a desktop entry's Exec `value` stands for, read as the desktop reads
    it: the value's own escapes first, then double quotes, inside which
    a backslash takes the next character as it is; `fields` fill in the field codes."""
    unescaped, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            unescaped += {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(value[i + 1],
                                                                      value[i + 1])
            i += 2
        else:
            unescaped += value[i]
            i += 1
    arguments, current, quoted, started, i = [], "", False, False, 0
    while i < len(unescaped):
        c = unescaped[i]
        if quoted and c == "\\":
            current += unescaped[i + 1]
            i += 1
        elif c == '"':
            quoted, started = not quoted, True
        elif c == " " and not quoted:
            if started:
                arguments.append(current)
            current, started = "", False
        else:
            current += c
            started = True
        i += 1
    assert not quoted, value
    if started:
        arguments.append(current)
    return [fields.get(a, a.replace("%%", "%")) for a in arguments]


def check_desktop_files(prefix, launcher):
    """The menu entry, the software-centre listing and the manual page pass their
    validators, and the three agree on one id; the menu entry opens replays, whose file
    type validates, and the thumbnailer runs `launcher`."""
    entry = os.path.join(prefix, f"share/applications/{APP_ID}.desktop")
    subprocess.run(["desktop-file-validate", entry], check=True, timeout=60)
    text = open(entry, encoding="utf-8").read()
    assert "Exec=torvane %f\n" in text and f"Icon={APP_ID}\n" in text, text
    assert "Categories=Game;" in text, text
    assert f"MimeType={MIME_TYPE};\n" in text, text
    check_mime_type(prefix)
    thumbnailer = thumbnailer_entry(prefix)
    assert dict(thumbnailer) == {"TryExec": launcher,
                                 "Exec": f'"{launcher}" --thumbnail %i %o %s',
                                 "MimeType": f"{MIME_TYPE};"}, dict(thumbnailer)
    assert exec_arguments(thumbnailer["Exec"], {}) == [launcher, "--thumbnail", "%i", "%o",
                                                       "%s"]
    assert "Actions=watch-last-game;\n" in text, text
    action = text.split("[Desktop Action watch-last-game]\n", 1)[1]
    for line in ("Name=Watch the last game\n", "Name[zh_CN]=观看上一局游戏\n",
                 "Exec=torvane --replay last\n"):
        assert line in action, action

    metainfo = os.path.join(prefix, f"share/metainfo/{APP_ID}.metainfo.xml")
    r = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                       capture_output=True, text=True, timeout=120)
    assert r.returncode == 0, r.stdout + r.stderr
    xml = open(metainfo, encoding="utf-8").read()
    assert f"<launchable type=\"desktop-id\">{APP_ID}.desktop</launchable>" in xml
    assert "<control>keyboard</control>" in xml and "xml:lang=\"zh_CN\"" in xml
    assert "<control>gamepad</control>" in xml
    assert f"<mediatype>{MIME_TYPE}</mediatype>" in xml
    assert "<translation type=\"qt\">torvane</translation>" in xml
    assert "<project_license>GPL-3.0-or-later</project_license>" in xml

    # The manual page in English and in Chinese, each set without a complaint.
    sections = {"man6": ("NAME", "SYNOPSIS", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
                         "EXIT STATUS"),
                "zh_CN/man6": ("名称", "概要", "选项", "按键", "文件", "环境变量", "退出状态")}
    for folder, titles in sections.items():
        page = os.path.join(prefix, "share/man", folder, "torvane.6.gz")
        r = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page],
                           capture_output=True, text=True,
                           env={**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8",
                                "MAN_KEEP_STDERR": "1"}, timeout=120)
        assert r.returncode == 0 and not r.stderr.strip(), (folder, r.stderr)
        for section in titles:
            assert "\n" + section + "\n" in r.stdout, (folder, section)
        assert ".local/share/torvane/data.dat" in r.stdout and "Ctrl+X" in r.stdout, folder
        assert "--language" in r.stdout and "zh_CN" in r.stdout, folder
        for option in ("--replay", "--replay-speed", "--verify", "replays/", "--thumbnail",
                       "--no-record", MIME_TYPE):
            assert option in r.stdout, (folder, option)


def check_logging_categories(prefix, build_dir):
    """The categories file lists, in kdebugsettings' form, exactly the logging categories
    the build declared."""
    declared = set()
    for folder, _, names in os.walk(os.path.join(build_dir, "logging")):
        for name in names:
            if name.endswith("_log.cpp"):
                text = open(os.path.join(folder, name), encoding="utf-8").read()
                declared |= set(re.findall(r'Q_LOGGING_CATEGORY\(\w+, "([^"]+)"', text))
    listed = []
    path = os.path.join(prefix, "share/qlogging-categories6/torvane.categories")
    for line in open(path, encoding="utf-8").read().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        entry = re.fullmatch(r"(torvane\.[a-z]+) \S.* DEFAULT_SEVERITY \[WARNING\] "
                             r"IDENTIFIER \[torvane::lc[A-Za-z]+\]", line)
        assert entry, line
        listed.append(entry.group(1))
    assert len(listed) == len(set(listed)), listed
    assert {"torvane.store", "torvane.sound", "torvane.platform", "torvane.replay"} <= declared
    assert set(listed) == declared, (sorted(listed), sorted(declared))


def test_install_places_the_game_its_sounds_menu_entry_and_icons(xvfb):
    # A prefix with a space, which the thumbnailer's command quotes.
    prefix = tempfile.mkdtemp(prefix="torvane install-")
    install(prefix)
    expected = set(installed_files(prefix))
    found = {os.path.join(d, f) for d, _, names in os.walk(prefix) for f in names}
    assert found == expected, (sorted(found - expected), sorted(expected - found))
    launcher = os.path.join(prefix, "games/torvane")
    check_desktop_files(prefix, launcher)
    check_logging_categories(prefix, os.path.dirname(os.environ["TORVANE_BIN"]))
    # The thumbnailer's command, as a file manager fills it in, pictures a replay.
    out = os.path.join(tempfile.mkdtemp(prefix="torvane-thumbnail-"), "out.png")
    command = exec_arguments(thumbnailer_entry(prefix)["Exec"],
                             {"%i": os.path.abspath(REPLAY), "%o": out, "%s": "128"})
    subprocess.run(command, env={}, check=True, capture_output=True, timeout=120)
    picture = Picture.load(out)
    assert picture.width == 128, (picture.width, picture.height)
    shutil.rmtree(os.path.dirname(out))

    # The launcher on the PATH starts the installed program, wherever the prefix lies. The
    # program's directory can be written here, yet the table goes to the player's own.
    game = Game(xvfb, copy_waves=False)
    game.exe = os.path.join(prefix, "games/torvane")
    game.start()
    try:
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        saved = os.path.join(game.home, ".local/share/torvane/data.dat")
        wait_until(lambda: os.path.exists(saved), 10, what="the saved leaderboard")
        assert os.path.getsize(saved) == TABLE_BYTES
        found = {os.path.join(d, f) for d, _, names in os.walk(prefix) for f in names}
        assert found == expected, ("the installed game wrote into its prefix",
                                   sorted(found - expected))

        # The launcher's "Watch the last game" plays that game back in a window of its own,
        # and a replay opened from a file manager (the entry's command with the file) plays.
        entry = open(os.path.join(prefix, f"share/applications/{APP_ID}.desktop"),
                     encoding="utf-8").read()
        for group in ("[Desktop Entry]", "[Desktop Action watch-last-game]"):
            section = entry.split(group + "\n")[1].split("\n[")[0]
            command = next(line[5:] for line in section.splitlines() if line.startswith("Exec="))
            replay = Game(xvfb, copy_waves=False, seed=None)
            replay.home, replay.env = game.home, game.env
            replay.exe = os.path.join(prefix, "games", command.split()[0])
            replay.start(wait_window=False, args=[os.path.abspath(REPLAY) if a == "%f" else a
                                                  for a in command.split()[1:]])
            wait_until(lambda: replay.windows(title=REPLAY_TITLE_ZH), 30,
                       what=f"the replay's window of {group}")
            replay.stop()
    finally:
        game.stop()
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    run([test_install_places_the_game_its_sounds_menu_entry_and_icons])
