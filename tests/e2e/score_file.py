"""The leaderboard file data.dat: ten entries of a name, points and a date, the texts in
GBK behind a two-byte length."""

import struct

TABLE_BYTES = 540


def decode_table(data):
    """The ten (name, points, date) entries of a leaderboard file's bytes; a length count
    over 16 or a text that is not GBK raises ValueError."""
    def text(offset):
        n = int.from_bytes(data[offset:offset + 2].ljust(2, b"\0"), "little")
        if n > 16:
            raise ValueError(f"length count {n} at offset {offset}")
        return data[offset + 2:offset + 2 + n].decode("gbk")

    entries = []
    for k in range(10):
        base = k * 54
        points = int.from_bytes(data[base + 18:base + 22].ljust(4, b"\0"), "little", signed=True)
        entries.append((text(base), points, text(base + 36)))
    return entries


def text_record(text):
    data = text.encode("gbk")
    return struct.pack("<H", len(data)) + data + bytes(16 - len(data))


def points_record(points):
    return struct.pack("<i", points) + bytes(14)


def score_table(entries):
    """The 540 bytes of a table holding `entries` [(name, points, date)], best first."""
    table = b""
    for k in range(10):
        name, points, date = entries[k] if k < len(entries) else ("", 0, "")
        table += text_record(name) + points_record(points) + text_record(date)
    return table


def entry_of(data, k):
    """(name, points, date) of entry k (1 to 10) of a table's bytes."""
    return decode_table(data)[k - 1]
