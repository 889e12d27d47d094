# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The boards a replay shows, frame by frame, drawn headless by the game's own renderer
(tests/tools/replay_boards.cpp): what a board grabbed from the screen is told by, to know
which frame a window shows."""

import bisect
import hashlib
import os
import subprocess


class Boards:
    """The replay's boards drawn headless, frame by frame: each frame's time on the
    replay's clock and its board's SHA-1."""

    def __init__(self, path):
        out = subprocess.run([os.environ["TORVANE_REPLAY_BOARDS"], path], check=True,
                             capture_output=True, text=True, timeout=300,
                             env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
        rows = [line.split() for line in out.splitlines()]
        self.elapsed = [int(ms) for _, ms, _ in rows]  # frame N's at N - 1
        self.hashes = [digest for _, _, digest in rows]
        self.last = len(rows)

    def frames_showing(self, board):
        digest = hashlib.sha1(board.rgb).hexdigest()
        return {n + 1 for n, h in enumerate(self.hashes) if h == digest}

    def hash_of(self, frame):
        return self.hashes[frame - 1]

    def frame_at(self, ms):
        """The last frame shown by `ms` on the replay's clock."""
        return max(1, bisect.bisect_right(self.elapsed, ms))
