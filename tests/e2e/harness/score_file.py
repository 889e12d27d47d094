# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The leaderboard file data.dat: ten entries of a name, points and a date, the texts in
GBK behind a two-byte length."""

import struct

from .sources import constant

TABLE_BYTES = constant("kScoreFileSize")
TEXT_BYTES = constant("kTextBytes")
RECORD_BYTES = constant("kRecordSize")
ENTRIES = constant("kScoreSlots")
ENTRY_BYTES = TABLE_BYTES // ENTRIES


def decode_table(data):
    """The ten (name, points, date) entries of a leaderboard file's bytes; a length count
    over TEXT_BYTES or a text that is not GBK raises ValueError."""
    def text(offset):
        n = int.from_bytes(data[offset:offset + 2].ljust(2, b"\0"), "little")
        if n > TEXT_BYTES:
            raise ValueError(f"length count {n} at offset {offset}")
        return data[offset + 2:offset + 2 + n].decode("gbk")

    entries = []
    for k in range(ENTRIES):
        base = k * ENTRY_BYTES
        points = data[base + RECORD_BYTES:base + RECORD_BYTES + 4].ljust(4, b"\0")
        points = int.from_bytes(points, "little", signed=True)
        entries.append((text(base), points, text(base + 2 * RECORD_BYTES)))
    return entries


def text_record(text):
    data = text.encode("gbk")
    return struct.pack("<H", len(data)) + data + bytes(TEXT_BYTES - len(data))


def points_record(points):
    return struct.pack("<i", points) + bytes(RECORD_BYTES - 4)


def score_table(entries):
    """The TABLE_BYTES bytes of a table holding `entries` [(name, points, date)], best first."""
    table = b""
    for k in range(ENTRIES):
        name, points, date = entries[k] if k < len(entries) else ("", 0, "")
        table += text_record(name) + points_record(points) + text_record(date)
    return table


def entry_of(data, k):
    """(name, points, date) of entry k (1 to 10) of a table's bytes."""
    return decode_table(data)[k - 1]
