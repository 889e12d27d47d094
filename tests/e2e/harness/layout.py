# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where things stand in the game's windows, from the layout constants under src/: the
key-help bar below the board and the leaderboard window with its labels."""

from .sources import constant

BOARD_H = constant("kBoardHeight")
CLIENT_W, CLIENT_H = constant("kClientSize")

# The key-help bar: client rows [y0, y1) below the board's frame, which lies over its top.
HELP_BAR = constant("kHelpBar")  # x, y, width, height in the client area
BAR_GREY = bytes(constant("kHelpBarGrey"))  # its background's RGB
BAR_ROWS = (BOARD_H + constant("kBoardFrameLine"), CLIENT_H)
# Client x and width of each label of the bar; the last runs past the client's right edge.
BAR_LABEL_BOXES = {
    label: (HELP_BAR[0] + box[0], box[2])
    for label, box in (("lblHelp", constant("kKeyHelp")), ("lblPause", constant("kPauseLabel")),
                       ("lblStyle", constant("kStyleLabel")),
                       ("lblLeaderboard", constant("kLeaderboardLabel")))}
# Client x range [x0, x1) of each label as it shows, cut at the client's right edge.
BAR_LABELS = {label: (x, min(x + w, CLIENT_W)) for label, (x, w) in BAR_LABEL_BOXES.items()}

# The leaderboard window: its client area inside a border of its own.
LEADERBOARD_BORDER = constant("kBorder")
LEADERBOARD_SIZE = (constant("kClientWidth") + 2 * LEADERBOARD_BORDER,
                    constant("kClientHeight") + 2 * LEADERBOARD_BORDER)
# Window x range [x0, x1) and y range [y0, y1) of each label: the border + its place.
LEADERBOARD_LABELS = {
    label: (LEADERBOARD_BORDER + x, LEADERBOARD_BORDER + x + w,
            LEADERBOARD_BORDER + y, LEADERBOARD_BORDER + y + h)
    for label, (x, y, w, h) in (("lblTitle", constant("kTitle")),
                                ("lblScore", constant("kScoreText")),
                                ("lblClose", constant("kCloseLabel")))}


def leaderboard_close_point(geometry):
    """The screen point in the middle of the close label of a leaderboard window at
    `geometry` (x, y, width, height)."""
    x0, x1, y0, y1 = LEADERBOARD_LABELS["lblClose"]
    return geometry[0] + (x0 + x1) // 2, geometry[1] + (y0 + y1) // 2


def game_menu_point(geometry):
    """The screen point on the title of the game menu, the first of the menu bar along the
    top of a main window at `geometry` (x, y, width, height). A replay's window holds its
    bar between the menu bar and the client area, so the point is measured from the top."""
    return geometry[0] + 20, geometry[1] + 10
