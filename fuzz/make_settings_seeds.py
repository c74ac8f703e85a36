#!/usr/bin/env python3
"""Writes the seed corpus of settings_fuzz into fuzz/corpus/settings/.

The worked example of the settings file, the first file a new player's
close writes, the preset and edge board sizes, every option on, a custom
skin path, texts at and past the 126-byte limit, and files cut short.
"""

import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDER = ROOT / "fuzz" / "corpus" / "settings"
RECORD = 128
RECORDS = 19


def settings(integers=None, texts=None, size=RECORDS * RECORD):
    data = bytearray(RECORDS * RECORD)
    for record, value in (integers or {}).items():
        struct.pack_into("<h", data, (record - 1) * RECORD, value)
    for record, (count, text) in (texts or {}).items():
        at = (record - 1) * RECORD
        struct.pack_into("<H", data, at, count)
        data[at + 2:at + 2 + len(text)] = text
    return bytes(data[:size])


ANONYMOUS = (9, b"Anonymous")
DEFAULT_NAMES = {17: ANONYMOUS, 18: ANONYMOUS, 19: ANONYMOUS}


def seeds():
    yield "worked_example.cfg", settings(
        {1: 8, 2: 8, 3: 10, 4: -1, 9: -1, 11: -1, 14: 123, 15: 9999, 16: 9999},
        {17: (3, b"abc"), 18: ANONYMOUS, 19: ANONYMOUS})
    yield "new_player.cfg", settings({1: 8, 2: 8, 3: 10, 14: 9999, 15: 9999, 16: 9999}, DEFAULT_NAMES)
    yield "expert.cfg", settings({1: 16, 2: 30, 3: 99, 5: 2})
    yield "tall_custom.cfg", settings({1: 30, 2: 16, 3: 99, 5: 1})
    yield "largest.cfg", settings({1: 40, 2: 40, 3: 1520})
    yield "too_many_mines.cfg", settings({1: 40, 2: 40, 3: 1521})
    yield "zero_by_zero_five.cfg", settings({3: 5})
    yield "every_option.cfg", settings(
        {1: 16, 2: 16, 3: 40, 4: -1, 7: -1, 8: -1, 9: -1, 10: -1, 11: -1, 12: -1, 13: -1,
         14: 1, 15: 2, 16: 3},
        {17: (1, b"a"), 18: (2, b"\xe9\xff"), 19: (126, b"n" * 126)})
    yield "custom_skin.cfg", settings({5: 3}, {6: (16, b"/skins/night.bmp")})
    yield "text_too_long.cfg", settings({5: 3}, {6: (127, b"p" * 126), 17: (0xFFFF, b"x" * 126)})
    yield "empty.cfg", b""
    yield "one_byte.cfg", b"\x08"
    yield "cut_in_a_text.cfg", settings({}, {17: (3, b"abc")}, size=16 * RECORD + 4)
    yield "all_ff.cfg", b"\xff" * (RECORDS * RECORD)


def main():
    FOLDER.mkdir(parents=True, exist_ok=True)
    for name, data in seeds():
        (FOLDER / name).write_bytes(data)


if __name__ == "__main__":
    main()
