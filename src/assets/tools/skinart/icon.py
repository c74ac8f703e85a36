"""The program icon: a mine on a raised grey tile, which reads on light and
dark desktops alike, at 32 x 32 and 16 x 16.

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
