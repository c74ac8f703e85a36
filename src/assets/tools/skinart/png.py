"""Minimal PNG writer (8-bit RGB, no filtering) for the preview sheets and
the icon theme's pictures, and a reader for what it writes."""

import struct
import zlib

from .palette import rgb


def _chunk(tag, data):
    body = tag + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(canvas, scale=1, transparent_as=(255, 0, 255)):
    """PNG bytes of the canvas, each pixel drawn as a scale x scale block."""
    raw = bytearray()
    for row in canvas.rows:
        line = bytearray()
        for key in row:
            colour = rgb(key) or transparent_as
            line += bytes(colour) * scale
        for _ in range(scale):
            raw.append(0)  # filter type: none
            raw += line
    header = struct.pack(">IIBBBBB", canvas.width * scale, canvas.height * scale, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def write(path, canvas, scale=1):
    with open(path, "wb") as f:
        f.write(encode(canvas, scale))


def decode(data):
    """(width, height, rows of RGB bytes) of a PNG this writer made.

    Comparing pictures rather than file bytes keeps the generator's check
    independent of the compressor's version.
    """
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, header, idat = 8, None, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
    width, height, depth, colour_type = header[:4]
    if (depth, colour_type) != (8, 2):
        raise ValueError("only 8-bit RGB pictures are read")
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        if line[0] != 0:
            raise ValueError("only unfiltered rows are read")
        rows.append(bytes(line[1:]))
    return width, height, rows
