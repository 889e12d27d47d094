"""An installed game: its files in their freedesktop places, and the launcher starts it."""

import os
import shutil
import subprocess
import tempfile

from harness import Game, run, wait_until


def install(prefix):
    build_dir = os.path.dirname(os.environ["TORVANE_BIN"])
    subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], check=True,
                   capture_output=True, timeout=300)


def test_install_places_the_game_its_sounds_menu_entry_and_icons(xvfb):
    prefix = tempfile.mkdtemp(prefix="torvane-install-")
    install(prefix)
    expected = ["bin/torvane", "libexec/torvane/torvane", "share/applications/torvane.desktop"]
    expected += [f"libexec/torvane/{cue}.wav" for cue in ("hit", "explo", "zindel", "zindel2")]
    expected += [f"share/icons/hicolor/{s}x{s}/apps/torvane.png" for s in (16, 32, 64, 128, 256)]
    for path in expected:
        assert os.path.isfile(os.path.join(prefix, path)), path
    if shutil.which("desktop-file-validate"):
        subprocess.run(["desktop-file-validate",
                        os.path.join(prefix, "share/applications/torvane.desktop")], check=True)
    entry = open(os.path.join(prefix, "share/applications/torvane.desktop")).read()
    assert "Exec=torvane" in entry and "Icon=torvane" in entry and "Categories=Game;" in entry

    # The launcher on the PATH starts the installed program, wherever the prefix lies.
    game = Game(xvfb, copy_waves=False)
    game.exe = os.path.join(prefix, "bin/torvane")
    game.start()
    try:
        game.key("ctrl+x")
        assert game.wait_exit(30) == 0
        saved = wait_until(lambda: [p for p in (
            os.path.join(prefix, "libexec/torvane/data.dat"),
            os.path.join(game.home, ".local/share/torvane/data.dat")) if os.path.exists(p)], 10,
            what="the saved leaderboard")
        assert os.path.getsize(saved[0]) == 540
    finally:
        game.stop()
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    run([test_install_places_the_game_its_sounds_menu_entry_and_icons])
