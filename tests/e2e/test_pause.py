# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Pause and resume for real, every way a player has, in one game: while paused no frame
runs (but the one already due), the board stands still and a held arrow moves nothing; a
held F3 pauses once however often it repeats, and however its repeats come. The game's own recording of itself tells
which frame each pause and resume came in."""

import os

from harness.autoplay import afloat
from harness.layout import BAR_LABELS, BAR_ROWS
from harness.pixels import grab_board
from harness.recorded_play import commands_on_tape, replays_of
from harness.waits import wait_frames
from harness.xserver import artifacts_dir, client_point, run

ART = artifacts_dir("pause")


def press(key):
    return lambda game: game.key(key)


def hold(key):
    return lambda game: game.hold_until_repeated(key)


def hold_with_a_plain_repeat(key):
    return lambda game: game.hold_with_a_plain_repeat(key)


def click_label(name):
    def click(game):
        x0, x1 = BAR_LABELS[name]
        game.click(*client_point(game, (x0 + x1) // 2, (BAR_ROWS[0] + BAR_ROWS[1]) // 2))
    return click


# (how the player pauses, how the player resumes). A held key repeats as a release and a
# press that Qt marks as a repeat, but about one hold in eight as a plain release and press
# with the same time stamp: both come here.
WAYS = [
    ("F3", press("F3"), press("F3")),
    ("the pause label", click_label("lblPause"), click_label("lblPause")),
    ("F3 held through its repeats", hold("F3"), press("F3")),
    ("F3 held through a repeat Qt cannot tell", hold_with_a_plain_repeat("F3"), press("F3")),
]


@afloat(ART)
def test_every_way_to_pause_holds_the_game_and_resumes_it(game):
    for index, (name, pause, resume) in enumerate(WAYS):
        wait_frames(game, 3, what=f"{name}: frames before the pause")
        pause(game)
        # A held arrow repeats for the better part of a second: long enough for frames, had
        # the game gone on. The first hold outlasts the frame that may still run.
        game.hold_until_repeated("Right")
        game.answer_ping()
        still = grab_board(game)
        game.hold_until_repeated("Right")
        game.answer_ping()
        assert grab_board(game).rgb == still.rgb, f"{name}: the board moved while paused"
        resume(game)
        wait_frames(game, 3, what=f"{name}: frames after the resume")
        still.save(os.path.join(ART, f"paused-{index}.png"))
    game.key("ctrl+x")
    assert game.wait_exit(30) == 0

    replay, = replays_of(game)
    frames = [frame for frame, name in commands_on_tape(replay) if name == "pause"]
    assert len(frames) == 2 * len(WAYS), f"each way pauses and resumes once: {frames}"
    # A pause taken while the loop waits for its next frame lets that frame run.
    for (name, _, _), paused, resumed in zip(WAYS, frames[0::2], frames[1::2]):
        assert paused <= resumed <= paused + 1, f"{name}: frames ran from {paused} to {resumed}"


if __name__ == "__main__":
    run([test_every_way_to_pause_holds_the_game_and_resumes_it])
