"""Minimal PNG writer (8-bit RGB, no filtering) for the preview sheets."""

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
