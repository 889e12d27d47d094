"""An installed game: its files in their freedesktop places, and the launcher starts it."""

import os
import shutil
import subprocess
import tempfile

from harness.score_file import TABLE_BYTES
from harness.recorded_play import REPLAY_TITLE_ZH
from harness.sources import CUES, ICON_SIZES
from harness.waits import wait_until
from harness.xserver import Game, run


APP_ID = "org.example.torvane"


def install(prefix):
    build_dir = os.path.dirname(os.environ["TORVANE_BIN"])
    subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], check=True,
                   capture_output=True, timeout=300)


def installed_files(prefix):
    """Every file an installation holds, relative to its prefix (also the package's list)."""
    files = ["games/torvane", "libexec/torvane/torvane",
             f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
             "share/man/man6/torvane.6.gz", "share/man/zh_CN/man6/torvane.6.gz",
             "share/doc/torvane/copyright",
             "share/doc/torvane/changelog.Debian.gz"]
    files += [f"libexec/torvane/{cue}.wav" for cue in CUES]
    files += [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    return [os.path.join(prefix, f) for f in files]


def check_desktop_files(prefix):
    """The menu entry, the software-centre listing and the manual page pass their
    validators, and the three agree on one id."""
    entry = os.path.join(prefix, f"share/applications/{APP_ID}.desktop")
    subprocess.run(["desktop-file-validate", entry], check=True, timeout=60)
    text = open(entry, encoding="utf-8").read()
    assert "Exec=torvane\n" in text and f"Icon={APP_ID}\n" in text, text
    assert "Categories=Game;" in text, text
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
        for option in ("--replay", "--replay-speed", "--verify", "replays/"):
            assert option in r.stdout, (folder, option)


def test_install_places_the_game_its_sounds_menu_entry_and_icons(xvfb):
    prefix = tempfile.mkdtemp(prefix="torvane-install-")
    install(prefix)
    expected = set(installed_files(prefix))
    found = {os.path.join(d, f) for d, _, names in os.walk(prefix) for f in names}
    assert found == expected, (sorted(found - expected), sorted(expected - found))
    check_desktop_files(prefix)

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

        # The launcher's "Watch the last game" plays that game back in a window of its own.
        entry = open(os.path.join(prefix, f"share/applications/{APP_ID}.desktop"),
                     encoding="utf-8").read().split("[Desktop Action watch-last-game]\n")[1]
        command = next(line[5:] for line in entry.splitlines() if line.startswith("Exec="))
        replay = Game(xvfb, copy_waves=False, seed=None)
        replay.home, replay.env = game.home, game.env
        replay.exe = os.path.join(prefix, "games", command.split()[0])
        replay.start(wait_window=False, args=command.split()[1:])
        wait_until(lambda: replay.windows(title=REPLAY_TITLE_ZH), 30, what="the replay's window")
        replay.stop()
    finally:
        game.stop()
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    run([test_install_places_the_game_its_sounds_menu_entry_and_icons])
