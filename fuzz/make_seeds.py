#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/.

Board files and reader board files of the examples and the edge sizes, and
skin bitmaps of 144 x 122 pixels in the bitmap variants a paint program
writes (24-bit, 8-, 4- and 1-bit palettes, RLE, 32-bit with bit fields),
plus bitmaps of the wrong size. The skin rectangles are read from
src/engine/skin_slots.cpp, so the seeds follow the table.
"""

import pathlib
import re
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(bytes(data))


# ---- Board files -----------------------------------------------------------


def board_file(width, height, mines):
    data = [width, height, len(mines) >> 8, len(mines) & 0xFF]
    for column, row in mines:
        data += [column, row]
    return data


def column_major(width, height, count):
    return [(j // height, j % height) for j in range(count)]


def board_seeds():
    write("board_file", "example.qbf", [0x08, 0x08, 0x00, 0x02, 0x03, 0x00, 0x07, 0x05])
    write("board_file", "empty-5x5.qbf", [0x05, 0x05, 0x00, 0x00])
    write("board_file", "limit-3x20-56.qbf", board_file(3, 20, column_major(3, 20, 56)))
    write("board_file", "limit-20x3-57.qbf", board_file(20, 3, column_major(20, 3, 57)))
    write("board_file", "expert.qbf", board_file(30, 16, column_major(30, 16, 99)))
    write("board_file", "repeated.qbf", board_file(8, 8, [(1, 1), (1, 1), (2, 2)]))
    write("board_file", "too-long.qbf", [0x08, 0x08, 0x00, 0x01, 0x00, 0x00, 0x00])


# ---- Reader board files ----------------------------------------------------------


def reader_file(width, height, cells, time=(0, 1), outcome=0, level=0):
    data = [0, height, width, 0, time[0], time[1], level, outcome, 0, 0]
    packed = [0] * ((width * height + 1) // 2)
    for k, code in enumerate(cells):
        packed[k // 2] |= code if k % 2 == 0 else code << 4
    return data + packed


def reader_seeds():
    write("reader_board", "example.qrb", [0x00, 0x02, 0x03, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x02, 0x10, 0x0A, 0x11])
    write("reader_board", "every-code.qrb", reader_file(4, 4, list(range(16)), outcome=2))
    write("reader_board", "odd-3x3.qrb", reader_file(3, 3, [1, 2, 3, 4, 5, 6, 7, 8, 9], time=(100, 0)))
    write("reader_board", "full-30x30.qrb", reader_file(30, 30, [(k * 7) % 15 for k in range(900)], outcome=1))
    write("reader_board", "mines-3x20.qrb", reader_file(3, 20, [10] * 56 + [0] * 4))


# ---- Skin bitmaps ----------------------------------------------------------------


def slot_rectangles():
    source = (ROOT / "src" / "engine" / "skin_slots.cpp").read_text()
    rows = re.findall(r'\{S::\w+, "\w+", (\d+), (\d+), (\d+), (\d+)\}', source)
    return [tuple(int(v) for v in row) for row in rows]


def skin_pixels(width=144, height=122, gap=(255, 0, 255)):
    """Rows of (r, g, b), top row first: each rectangle in a colour of its own."""
    pixels = [[gap] * width for _ in range(height)]
    for index, (w, h, x, y) in enumerate(slot_rectangles()):
        colour = ((index * 37) % 256, (index * 91 + 40) % 256, (255 - index * 5) % 256)
        for dy in range(h):
            for dx in range(w):
                if y + dy < height and x + dx < width:
                    pixels[y + dy][x + dx] = colour
    return pixels


def bmp(width, height, bits, palette, rows, compression=0, masks=None):
    """A BITMAPINFOHEADER bitmap; `rows` are the stored bytes of each row, top row first."""
    stored = b"".join(reversed(rows)) if compression == 0 or compression == 3 else rows
    header_size = 40 + (12 if masks else 0)
    offset = 14 + header_size + 4 * len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(stored), 2835, 2835,
                       len(palette), 0)
    if masks:
        info += struct.pack("<III", *masks)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(stored), 0, 0, offset)
    return file_header + info + table + stored


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def bmp24(pixels):
    rows = [pad(b"".join(struct.pack("<BBB", b, g, r) for r, g, b in row)) for row in pixels]
    return bmp(len(pixels[0]), len(pixels), 24, [], rows)


def indexed(pixels, bits):
    colours = sorted({c for row in pixels for c in row})
    assert len(colours) <= 1 << bits
    index = {c: i for i, c in enumerate(colours)}
    rows = []
    for row in pixels:
        values = [index[c] for c in row]
        per_byte = 8 // bits
        packed = bytearray()
        for start in range(0, len(values), per_byte):
            byte = 0
            for i, v in enumerate(values[start:start + per_byte]):
                byte |= v << (8 - bits * (i + 1))
            packed.append(byte)
        rows.append(pad(bytes(packed)))
    return bmp(len(pixels[0]), len(pixels), bits, colours, rows)


def rle8(pixels):
    colours = sorted({c for row in pixels for c in row})
    index = {c: i for i, c in enumerate(colours)}
    data = bytearray()
    for row in reversed(pixels):  # bottom row first
        values = [index[c] for c in row]
        i = 0
        while i < len(values):
            run = 1
            while i + run < len(values) and run < 255 and values[i + run] == values[i]:
                run += 1
            data += bytes([run, values[i]])
            i += run
        data += b"\0\0"  # end of line
    data += b"\0\1"  # end of bitmap
    return bmp(len(pixels[0]), len(pixels), 8, colours, bytes(data), compression=1)


def bmp32_bitfields(pixels):
    rows = [b"".join(struct.pack("<BBBB", b, g, r, 255) for r, g, b in row) for row in pixels]
    return bmp(len(pixels[0]), len(pixels), 32, [], rows, compression=3,
               masks=(0x00FF0000, 0x0000FF00, 0x000000FF))


def skin_seeds():
    pixels = skin_pixels()
    write("skin_bitmap", "skin-24bit.bmp", bmp24(pixels))
    write("skin_bitmap", "skin-8bit.bmp", indexed(pixels, 8))
    write("skin_bitmap", "skin-rle8.bmp", rle8(pixels))
    write("skin_bitmap", "skin-32bit-bitfields.bmp", bmp32_bitfields(pixels))
    two = [[(0, 0, 0) if (x // 16 + y // 16) % 2 else (255, 255, 255) for x in range(144)] for y in range(122)]
    write("skin_bitmap", "skin-1bit.bmp", indexed(two, 1))
    sixteen = [[(((x // 16 + y // 16) % 16) * 16, 0, 0) for x in range(144)] for y in range(122)]
    write("skin_bitmap", "skin-4bit.bmp", indexed(sixteen, 4))
    tall = [[(x, y, 0) for x in range(122)] for y in range(144)]
    write("skin_bitmap", "tall-122x144.bmp", indexed([[(c[0] // 16 * 16, 0, 0) for c in row] for row in tall], 4))
    write("skin_bitmap", "tiny-2x2.bmp", bmp24([[(1, 2, 3), (4, 5, 6)], [(7, 8, 9), (10, 11, 12)]]))
    write("skin_bitmap", "not-a-picture.bmp", b"BM not really a bitmap")


if __name__ == "__main__":
    board_seeds()
    reader_seeds()
    skin_seeds()
