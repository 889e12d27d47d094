# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""--export: a replay written as a WebM video by the built program with no display at all,
read back by ffprobe; its progress on a terminal; and an interrupted or failed export that
leaves nothing behind and says why in one line."""

import contextlib
import json
import os
import pty
import re
import shutil
import signal
import subprocess
import tempfile

from harness.pixels import Picture
from harness.sources import constant
from harness.xserver import artifacts_dir, run

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CREATURE = os.path.join(SOURCE, "tests", "replays", "creature_record.tvr")
SCRIPTED = os.path.join(SOURCE, "tests", "replay", "scripted_game.tvr")
EXE = os.environ.get("TORVANE_BIN", os.path.join(SOURCE, "build", "torvane"))
# No display of any kind: the export needs none.
ENV = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
BOARD = constant("kBoardSize")
ART = artifacts_dir("export")
PROGRESS = re.compile(r"exporting: (\d+)/(\d+) frames")


def export(folder, *args, env=ENV, **kwargs):
    return subprocess.run([EXE, "--export", *args], cwd=folder, env=env, capture_output=True,
                          text=True, timeout=600, **kwargs)


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-print_format", "json", "-show_streams",
                          "-show_format", path], capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def test_a_replay_becomes_a_vp9_and_opus_webm_of_the_board_scaled_with_no_display(folder):
    cases = [(CREATURE, [], 2), (SCRIPTED, ["--export-scale", "1"], 1)]
    for replay, extra, scale in cases:
        out = os.path.join(folder, f"scale{scale}.webm")
        r = export(folder, replay, out, *extra)
        assert r.returncode == 0, (replay, r.returncode, r.stderr)
        # Not a terminal: no progress, one closing line.
        assert r.stderr == "", r.stderr
        assert r.stdout.count("\n") == 1 and r.stdout.startswith(out + ": "), r.stdout
        info = probe(out)
        kinds = sorted((s["codec_type"], s["codec_name"]) for s in info["streams"])
        assert kinds == [("audio", "opus"), ("video", "vp9")], kinds
        video = next(s for s in info["streams"] if s["codec_type"] == "video")
        assert (video["width"], video["height"]) == (BOARD[0] * scale, BOARD[1] * scale), video
        assert info["format"]["format_name"] == "matroska,webm", info["format"]
    assert sorted(os.listdir(folder)) == ["scale1.webm", "scale2.webm"], os.listdir(folder)


def on_terminal(folder, args, interrupt=False):
    """Runs an export with its standard error on a terminal; with `interrupt`, presses
    Ctrl+C once a frame is done. Gives the exit status, the progress seen (frames done,
    frames in all) and what the terminal showed."""
    main, side = pty.openpty()
    p = subprocess.Popen([EXE, "--export", *args], cwd=folder, env=ENV,
                         stdout=subprocess.DEVNULL, stderr=side)
    os.close(side)
    seen = b""
    while True:
        try:
            chunk = os.read(main, 4096)
        except OSError:  # the program has closed its end
            break
        if not chunk:
            break
        seen += chunk
        progress = PROGRESS.findall(seen.decode())
        if interrupt and progress and int(progress[-1][0]) > 0 and p.poll() is None:
            p.send_signal(signal.SIGINT)
            interrupt = False
    p.wait(timeout=600)
    os.close(main)
    text = seen.decode()
    return p.returncode, [tuple(map(int, m)) for m in PROGRESS.findall(text)], text


def test_a_terminal_sees_the_progress_and_ctrl_c_leaves_nothing(folder):
    status, progress, text = on_terminal(
        folder, [SCRIPTED, os.path.join(folder, "game.webm"), "--export-scale", "1"])
    assert status == 0, text
    assert len(progress) >= 2 and progress[-1][0] == progress[-1][1], text
    assert "frames/s" in text and "s left" in text, text
    assert os.listdir(folder) == ["game.webm"], os.listdir(folder)
    os.remove(os.path.join(folder, "game.webm"))

    # The video is written to a file with no name until it is complete: even a frame
    # into it, the folder shows nothing, and after Ctrl+C there is still nothing.
    status, progress, text = on_terminal(folder, [CREATURE, os.path.join(folder, "game.webm")],
                                         interrupt=True)
    assert status == 1, text
    assert progress and progress[-1][0] < progress[-1][1], text
    assert "torvane: " in text and "cancelled" in text, text
    assert os.listdir(folder) == [], os.listdir(folder)


def test_a_failed_export_leaves_nothing_and_says_why_in_one_line(folder):
    not_replay = os.path.join(folder, "notes.tvr")
    with open(not_replay, "w") as f:
        f.write("not a replay\n")
    with open(os.path.join(folder, "game.webm"), "w") as f:
        f.write("kept")
    cases = [
        ([SCRIPTED, os.path.join(folder, "no", "such", "game.webm")], 1, "cannot write"),
        ([not_replay, os.path.join(folder, "game.webm")], 2, "notes.tvr"),
        ([SCRIPTED], 2, "--export FILE.tvr OUT.webm"),
        ([SCRIPTED, "game.webm", "--export-scale", "9"], 2, "scale '9'"),
    ]
    for args, status, says in cases:
        r = export(folder, *args)
        assert r.returncode == status, (args, r.returncode, r.stderr)
        assert says in r.stderr, (args, r.stderr)
        assert r.stderr.startswith("torvane: "), (args, r.stderr)
        assert r.stderr.count("\n") <= 2, ("a short error", r.stderr)
        assert sorted(os.listdir(folder)) == ["game.webm", "notes.tvr"], (args, os.listdir(folder))
        with open(os.path.join(folder, "game.webm")) as f:
            assert f.read() == "kept", args


def answer(folder, *args):
    """The program's answer to a command line of str and bytes, with no display."""
    return subprocess.run([EXE, *args], cwd=folder, env=ENV, capture_output=True, timeout=600)


def listing(folder):
    """What each name in `folder` is, bar the time it was last read."""
    def kept(st):
        return st.st_mode, st.st_ino, st.st_nlink, st.st_size, st.st_mtime_ns
    return sorted((name, kept(os.lstat(os.path.join(folder, name)))) for name in os.listdir(folder))


def test_a_picture_or_a_video_never_takes_the_place_of_its_replay_nor_of_what_is_no_file(folder):
    """The replay under any name (another spelling, a symbolic or a hard link) and what is
    no file (a pipe, a folder, a device) are refused alike by --export and --thumbnail, in
    the same line, and left as they were."""
    replay = os.path.join(folder, "game.tvr")
    shutil.copy(SCRIPTED, replay)
    os.mkdir(os.path.join(folder, "a"))
    os.mkdir(os.path.join(folder, "box"))
    os.symlink("game.tvr", os.path.join(folder, "link.tvr"))
    os.link(replay, os.path.join(folder, "hard.tvr"))
    os.mkfifo(os.path.join(folder, "pipe.webm"))
    before = listing(folder)
    itself = "it is the replay itself, which is never written over"
    cases = [("game.tvr", 1, itself), ("./game.tvr", 1, itself), ("a/../game.tvr", 1, itself),
             ("link.tvr", 1, itself), ("hard.tvr", 1, itself),
             ("pipe.webm", 2, "it is a pipe, not a file"),
             ("box", 2, "it is a folder, not a file"),
             ("/dev/null", 2, "it is a device, not a file")]
    for out, status, why in cases:
        line = f"torvane: {out}: {why}\n".encode()
        for args in (["--export", "game.tvr", out], ["--thumbnail", "game.tvr", out, "64"]):
            r = answer(folder, *args)
            assert (r.returncode, r.stderr, r.stdout) == (status, line, b""), (args, r)
            assert listing(folder) == before, args
    with open(replay, "rb") as f, open(SCRIPTED, "rb") as g:
        assert f.read() == g.read()
    assert os.path.exists("/dev/null") and not os.path.isfile("/dev/null")


def test_an_output_named_in_no_utf8_is_written_under_those_very_bytes(folder):
    video, picture = b"game \xff\xfe.webm", b"pic\xff.png"
    r = answer(folder, "--export", SCRIPTED, video, "--export-scale", "1")
    assert r.returncode == 0 and r.stdout.startswith(video + b": "), r
    r = answer(folder, "--thumbnail", SCRIPTED, picture, "64")
    assert (r.returncode, r.stderr) == (0, b""), r
    assert sorted(os.listdir(os.fsencode(folder))) == [video, picture]
    assert probe(os.path.join(os.fsencode(folder), video))["format"]["format_name"].startswith(
        "matroska")


def status_lines(rgb, width):
    """The status lines' corner of a board's rgb24 bytes `width` pixels wide."""
    return b"".join(rgb[(y * width) * 3:(y * width + 120) * 3] for y in range(45))


def mean_difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def test_the_video_ends_on_the_board_the_game_ended_on_in_the_games_language(folder):
    """A game played in English and the same in Chinese: the last second of each video
    shows the board the game ended on (its thumbnail at the board's size), in the game's
    own language, whatever the language around."""
    text = open(CREATURE, encoding="utf-8").read()
    assert "\nlanguage zh_CN\n" in text
    boards, endings = {}, {}
    for language in ("zh_CN", "en"):
        replay = os.path.join(folder, f"{language}.tvr")
        with open(replay, "w", encoding="utf-8") as f:
            f.write(text.replace("\nlanguage zh_CN\n", f"\nlanguage {language}\n"))
        picture = os.path.join(folder, f"{language}.png")
        subprocess.run([EXE, "--thumbnail", replay, picture, str(BOARD[0])], env=ENV,
                       check=True, timeout=120)
        board = Picture.load(picture)
        boards[language] = status_lines(board.rgb, board.width)
        shutil.copy(picture, os.path.join(ART, f"thumbnail-{language}.png"))
        video = os.path.join(folder, f"{language}.webm")
        r = export(folder, replay, video, "--export-scale", "1",
                   env={**ENV, "LANG": "zh_CN.UTF-8" if language == "en" else "en_US.UTF-8"})
        assert r.returncode == 0, r.stderr
        # The last three seconds at 50 pictures a second; the last 50 are its last second.
        raw = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-sseof", "-3", "-i", video,
                              "-vf", "fps=50", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                             capture_output=True, check=True, timeout=120).stdout
        size = BOARD[0] * BOARD[1] * 3
        pictures = [raw[i:i + size] for i in range(0, len(raw) - size + 1, size)]
        assert len(pictures) >= 100, len(pictures)
        endings[language] = [status_lines(p, BOARD[0]) for p in pictures[-50:]]
        last = Picture(BOARD[0], BOARD[1], bytearray(pictures[-1]))
        last.save(os.path.join(ART, f"video-last-{language}.png"))
    for language, other in (("zh_CN", "en"), ("en", "zh_CN")):
        for i, ending in enumerate(endings[language]):
            own = mean_difference(ending, boards[language])
            # VP9 at the board's own size blurs the text a little: a mean of about 5 of 255.
            assert own < 7, (language, i, own)
            assert mean_difference(ending, boards[other]) > own + 4, (language, i)


@contextlib.contextmanager
def fresh_folder():
    folder = tempfile.mkdtemp(prefix="torvane-export-")
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run([test_a_replay_becomes_a_vp9_and_opus_webm_of_the_board_scaled_with_no_display,
         test_a_terminal_sees_the_progress_and_ctrl_c_leaves_nothing,
         test_a_failed_export_leaves_nothing_and_says_why_in_one_line,
         test_a_picture_or_a_video_never_takes_the_place_of_its_replay_nor_of_what_is_no_file,
         test_an_output_named_in_no_utf8_is_written_under_those_very_bytes,
         test_the_video_ends_on_the_board_the_game_ended_on_in_the_games_language],
        fixture=fresh_folder)
