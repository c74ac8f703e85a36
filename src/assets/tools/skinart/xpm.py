"""XPM writer and reader.

The colour codes are the palette keys themselves, one character per pixel.
The reader exists so the generator can prove that what it wrote is what it
drew (and so the README's regeneration check has something to compare).
"""

import re

from .canvas import Canvas
from .palette import COLOURS, TRANSPARENT, rgb


def encode(canvas, name):
    used = sorted(canvas.keys())
    if len(used) > 16:
        raise ValueError(f"{name}: {len(used)} colours, a built-in picture may use 16")
    lines = [f"{canvas.width} {canvas.height} {len(used)} 1"]
    for key in used:
        colour = rgb(key)
        colour_text = "None" if colour is None else "#%02X%02X%02X" % colour
        lines.append(f"{key} c {colour_text}")
    lines.extend("".join(row) for row in canvas.rows)
    ident = re.sub(r"\W", "_", name)
    body = ",\n".join(f'"{line}"' for line in lines)
    return f"/* XPM */\nstatic const char *const {ident}_xpm[] = {{\n{body}\n}};\n"


def decode(text):
    strings = re.findall(r'"([^"]*)"', text)
    width, height, ncolours, cpp = (int(v) for v in strings[0].split())
    if cpp != 1:
        raise ValueError("only one character per pixel is supported")
    by_rgb = {v: k for k, v in COLOURS.items()}
    mapping = {}
    for line in strings[1:1 + ncolours]:
        key, _, colour_text = line[0], line[1:].split()[0], line[1:].split()[1]
        if colour_text == "None":
            mapping[key] = TRANSPARENT
        else:
            value = tuple(int(colour_text[i:i + 2], 16) for i in (1, 3, 5))
            mapping[key] = by_rgb[value]
    canvas = Canvas(width, height)
    canvas.rows = [[mapping[ch] for ch in row] for row in strings[1 + ncolours:1 + ncolours + height]]
    return canvas
