"""Seven-segment counter digits (11 x 21) and the counter background box
(41 x 25: a one-pixel sunken edge, a one-pixel margin and three digits
two pixels apart)."""

from .canvas import Canvas

DIGIT_W, DIGIT_H = 11, 21
BACK_W, BACK_H = 41, 25


def _horizontal(y_edge, y_step):
    """A two-row bar, its outer row y_edge the longer one."""
    return {(x, y_edge + y_step * i) for i in range(2) for x in range(2 + i, 9 - i)}


def _vertical(x_edge, x_step, y_top):
    """A two-column bar six rows long, its outer column the longer one."""
    return {(x_edge + x_step * i, y) for i in range(2) for y in range(y_top + i, y_top + 6 - i)}


def _middle():
    return {(x, 10) for x in range(2, 9)} | {(x, y) for y in (9, 11) for x in range(3, 8)}


# Neighbouring segments never touch, not even at a corner, so an unlit
# segment cannot blur into a lit one at 1x.
SEGMENTS = {
    "a": _horizontal(1, 1),
    "d": _horizontal(19, -1),
    "g": _middle(),
    "f": _vertical(1, 1, 3),
    "e": _vertical(1, 1, 12),
    "b": _vertical(9, -1, 3),
    "c": _vertical(9, -1, 12),
}

FIGURES = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
    "dash": "g",
}


class LedTheme:
    def __init__(self, background, lit, unlit, edge_dark, edge_light):
        self.background = background
        self.lit = lit
        self.unlit = unlit
        self.edge_dark = edge_dark
        self.edge_light = edge_light


def digit(theme, figure):
    c = Canvas(DIGIT_W, DIGIT_H, theme.background)
    lit = FIGURES[figure]
    for name, pixels in SEGMENTS.items():
        for x, y in pixels:
            if name in lit:
                c.set(x, y, theme.lit)
            elif (x + y) % 2 == 0:
                # Unlit segments are dithered: a solid dark red sits too
                # close to the lit red to read at a glance, and the palette
                # has nothing dimmer.
                c.set(x, y, theme.unlit)
    return c


def back(theme):
    c = Canvas(BACK_W, BACK_H, theme.background)
    c.bevel(0, 0, BACK_W - 1, BACK_H - 1, 1, theme.edge_dark, theme.edge_light)
    return c


def pictures(theme):
    out = {f"LED{n}": digit(theme, str(n)) for n in range(10)}
    out["LEDdash"] = digit(theme, "dash")
    out["LEDBack"] = back(theme)
    return out
