#!/usr/bin/env python3
"""Writes the seeds of replay_file_fuzz into fuzz/corpus/replay_file/.

Replay files (.qrv, the layout in src/storage/replay_file.h) of small games:
a won 5 x 4 game with clicks and ticks, a lost one, chords and double clicks
on every control, the largest board with the most mines, a record without
events, and refused files (wrong mark, newer version, cut short).
"""

import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDER = ROOT / "fuzz" / "corpus" / "replay_file"

PRESS, MOVE, RELEASE, DOUBLE, TICK = range(5)
CELL, FACE, COUNTER, BACKGROUND, TIMER = range(5)
CENTRE = 120.0  # mouse units: the middle of a 16-pixel cell


def replay(width, height, mines, events, level=4, outcome=0, flags=2 | 64, time=0, figures=(0, 0, 0, 0, 0),
           version=1, start_input=(-1, 0, 0, 0, 0, 0, 16, 0, 0.0, 0.0)):
    data = b"QRV" + bytes([version])
    data += struct.pack("<qd", 1_700_000_000, 32400.5)
    data += struct.pack("<BBH", width, height, len(mines))
    data += struct.pack("<BBB", level, outcome, flags)
    data += struct.pack("<HHHhhh", time, *figures)
    data += struct.pack("<hhhhhhBhff", *start_input)
    data += struct.pack("<I", len(events))
    for column, row in mines:
        data += struct.pack("<BB", column, row)
    for ms, kind, control, cell, button, shift, x, y in events:
        data += struct.pack("<iBBhBBff", ms, kind, control, cell, button, shift, x, y)
    return data


def click(ms, column, row, button=1):
    cell = column * 100 + row
    return [(ms - 5, PRESS, CELL, cell, button, 0, CENTRE, CENTRE), (ms, RELEASE, CELL, cell, button, 0, CENTRE, CENTRE)]


def ticks(start, end):
    return [(ms, TICK, TIMER, 0, 0, 0, 0.0, 0.0) for ms in range(start, end, 25)]


def write(name, data):
    FOLDER.mkdir(parents=True, exist_ok=True)
    (FOLDER / name).write_bytes(data)


def main():
    mines = [(0, 0), (2, 2)]
    won = click(0, 4, 0) + ticks(25, 300) + click(300, 0, 1) + click(450, 0, 2) + click(600, 0, 3) + \
        click(750, 1, 0) + click(900, 1, 1) + click(1050, 1, 2) + click(1200, 1, 3) + click(1350, 2, 0)
    write("won-5x4.qrv", replay(5, 4, mines, won, outcome=0, time=14, figures=(5, 5, 9, 0, 0)))
    # A game on a no-guess board: the same input, the flags' top bit set.
    write("no-guess-won-5x4.qrv", replay(5, 4, mines, won, outcome=0, flags=2 | 64 | 128, time=14,
                                         figures=(5, 5, 9, 0, 0)))
    write("lost-5x4.qrv", replay(5, 4, mines, click(0, 4, 0) + ticks(25, 400) + click(400, 0, 0), outcome=1,
                                 time=5, figures=(5, 1, 2, 0, 0)))
    chords = click(0, 4, 0) + click(100, 2, 2, 2) + click(200, 3, 1, 4) + [
        (300, PRESS, CELL, 301, 1, 0, CENTRE, CENTRE), (305, PRESS, CELL, 301, 2, 0, CENTRE, CENTRE),
        (310, MOVE, CELL, 301, 3, 0, CENTRE, 360.0), (320, RELEASE, CELL, 301, 2, 0, CENTRE, 360.0),
        (325, RELEASE, CELL, 301, 1, 0, CENTRE, 360.0), (330, DOUBLE, CELL, 103, 1, 0, 0.0, 0.0),
        (340, PRESS, FACE, 0, 1, 0, 30.0, 30.0), (345, MOVE, FACE, 0, 1, 0, 900.0, 30.0),
        (350, DOUBLE, FACE, 0, 1, 0, 0.0, 0.0), (360, PRESS, COUNTER, 0, 1, 0, 5.0, 5.0),
        (365, RELEASE, COUNTER, 0, 1, 0, 5.0, 5.0), (370, DOUBLE, COUNTER, 0, 2, 0, 0.0, 0.0),
        (380, MOVE, BACKGROUND, 0, 1, 1, 0.0, 0.0), (390, DOUBLE, BACKGROUND, 0, 4, 0, 0.0, 0.0),
        (400, PRESS, CELL, 0, 1, 0, -300.0, 9000.0), (410, RELEASE, CELL, 0, 1, 0, -300.0, 9000.0)]
    write("every-control-5x4.qrv", replay(5, 4, mines, chords, outcome=2, flags=1 | 4 | 8 | 64, time=4,
                                          figures=(5, 2, 3, 1, 1)))
    full = [(j // 40, j % 40) for j in range(1520)]
    write("full-40x40.qrv", replay(40, 40, full, click(0, 39, 39) + ticks(25, 200), outcome=2, flags=16 | 32 | 64,
                                   figures=(80, 1, 1, 0, 0)))
    write("no-events-1x1.qrv", replay(1, 1, [], [], level=0, outcome=2, flags=0))
    write("not-a-replay.qrv", b"QRB" + replay(5, 4, mines, [])[3:])
    write("newer-version.qrv", replay(5, 4, mines, [], version=2))
    write("cut-short.qrv", replay(5, 4, mines, click(0, 4, 0))[:-3])


if __name__ == "__main__":
    main()
