"""The program icon: a mine on a raised grey tile, which reads on light and
dark desktops alike. It is drawn by hand at 16, 32 and 48 pixels; the larger
theme sizes are the 32-pixel drawing magnified by whole multiples, so every
size keeps the hard pixel edges of the game's own pictures.

Unlike the cell mine (centred on a pixel, to clear the grid line of an
uncovered cell) the icon mine is centred between pixels, so each drawing is
made for one quarter and mirrored into the other three.
"""

from .canvas import Canvas
from .faces import HEAD_16

HEAD_10 = ["...####...",
           ".########.",
           ".########.",
           "##########",
           "##########",
           "##########",
           "##########",
           ".########.",
           ".########.",
           "...####..."]


def _filled(canvas, outline, x0, y0, key):
    for dy, line in enumerate(outline):
        first, last = line.index("#"), line.rindex("#")
        canvas.fill_rect(x0 + first, y0 + dy, x0 + last, y0 + dy, key)


def _mirror_set(canvas, x, y, key):
    n = canvas.width - 1
    for px, py in {(x, y), (n - x, y), (x, n - y), (n - x, n - y)}:
        canvas.set(px, py, key)


def _tile(size, bevel):
    c = Canvas(size, size, "S")
    c.bevel(0, 0, size - 1, size - 1, 1, "W", "K")
    if bevel > 1:
        c.bevel(1, 1, size - 2, size - 2, bevel - 1, "W", "G")
    return c


def large():
    c = _tile(32, 3)
    _filled(c, HEAD_16, 8, 8, "K")
    for y in range(4, 8):                       # axial spikes, two wide
        _mirror_set(c, 15, y, "K")
        _mirror_set(c, y, 15, "K")
    for k in range(5):                          # diagonal spikes
        _mirror_set(c, 6 + k, 6 + k, "K")
        _mirror_set(c, 7 + k, 6 + k, "K")
    for y, (x0, x1) in zip(range(11, 15), [(12, 13), (11, 14), (11, 14), (12, 13)]):
        c.fill_rect(x0, y, x1, y, "W")          # highlight, up and left only
    return c


def small():
    c = _tile(16, 1)
    _filled(c, HEAD_10, 3, 3, "K")
    for y in (1, 2):
        _mirror_set(c, 7, y, "K")
        _mirror_set(c, y, 7, "K")
    _mirror_set(c, 2, 2, "K")
    _mirror_set(c, 3, 3, "K")
    c.fill_rect(5, 5, 6, 6, "W")
    return c


def medium():
    """The 48-pixel drawing: the 32-pixel one's proportions, redrawn rather
    than magnified by one and a half (which no pixel drawing survives)."""
    c = _tile(48, 4)
    c.disc(24, 24, 12, "K")
    for y in range(5, 12):                      # axial spikes, tapering
        half = 2 if y >= 8 else 1
        for x in range(24 - half, 24):
            _mirror_set(c, x, y, "K")
            _mirror_set(c, y, x, "K")
    for k in range(8):                          # diagonal spikes, three wide
        for d in (0, 1, 2):
            _mirror_set(c, 9 + k + d, 9 + k, "K")
    c.disc(19, 19, 3.2, "W")                    # highlight, up and left only
    return c


# The sizes of the desktop's icon theme, each with its drawing and the whole
# multiple it is magnified by.
THEME_SIZES = {16: (small, 1), 32: (large, 1), 48: (medium, 1), 64: (large, 2), 128: (large, 4), 256: (large, 8)}


def themed(size):
    draw, scale = THEME_SIZES[size]
    return draw(), scale
