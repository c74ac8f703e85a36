"""The window frame: drawn whole for a given board size, then cut into the
13 pieces the window paints back (12-pixel side columns, 11-pixel top band,
33-pixel counter panel, 11-pixel band above the board, 12-pixel bottom band;
the one-pixel pieces are stretched).

Drawing the frame whole and cutting it keeps every corner piece continuous
with the stretched bands beside it; `assemble` paints the pieces back the
way the window does, and `check_seamless` proves the round trip.
"""

from .canvas import Canvas

SIDE = 12          # width of the left and right columns
TOP = 11           # top band
PANEL = 33         # counter panel
MIDDLE = 11        # band between the panel and the board
BOTTOM = 12        # bottom band
BOARD_Y = TOP + PANEL + MIDDLE   # 55: where the first cell row starts
CELL = 16

OUTER_BEVEL = 3    # raised edge of the whole window
PANEL_BEVEL = 2    # sunken edge around the counter panel
BOARD_BEVEL = 3    # sunken edge around the board


class FrameTheme:
    def __init__(self, light, shadow, fill):
        self.light = light
        self.shadow = shadow
        self.fill = fill


def draw_whole(theme, columns, rows):
    """The full frame for a board of columns x rows cells (columns >= 8).

    Panel interior and board area are left in the fill colour; the window
    never paints them from the frame pieces.
    """
    board_w = CELL * columns
    width = 2 * SIDE + board_w
    height = BOARD_Y + CELL * rows + BOTTOM
    c = Canvas(width, height, theme.fill)
    c.bevel(0, 0, width - 1, height - 1, OUTER_BEVEL, theme.light, theme.shadow)
    # The sunken borders lie just outside the areas they surround, so the
    # counters and the cells sit flush against them.
    c.bevel(SIDE - PANEL_BEVEL, TOP - PANEL_BEVEL, SIDE + board_w - 1 + PANEL_BEVEL,
            TOP + PANEL - 1 + PANEL_BEVEL, PANEL_BEVEL, theme.shadow, theme.light)
    c.bevel(SIDE - BOARD_BEVEL, BOARD_Y - BOARD_BEVEL, SIDE + board_w - 1 + BOARD_BEVEL,
            BOARD_Y + CELL * rows - 1 + BOARD_BEVEL, BOARD_BEVEL, theme.shadow, theme.light)
    return c


def _placements(columns, rows):
    """(piece, x, y, painted width, painted height) in the window's order."""
    bw = CELL * columns
    bh = CELL * rows
    right = SIDE + bw
    bottom = BOARD_Y + bh
    return [
        ("TopLeftCorner", 0, 0, SIDE, TOP),
        ("TopHeightLeft", 0, TOP, SIDE, PANEL),
        ("MiddleLeftCorner", 0, TOP + PANEL, SIDE, MIDDLE),
        ("BottomHeightLeft", 0, BOARD_Y, SIDE, bh),
        ("BottomHeightRight", right, BOARD_Y, SIDE, bh),
        ("BottomRightCorner", right, bottom, SIDE, BOTTOM),
        ("BottomLeftCorner", 0, bottom, SIDE, BOTTOM),
        ("AcrossBottom", SIDE, bottom, bw, BOTTOM),
        ("AcrossMiddle", SIDE, TOP + PANEL, bw, MIDDLE),
        ("MiddleRightCorner", right, TOP + PANEL, SIDE, MIDDLE),
        ("TopHeightRight", right, TOP, SIDE, PANEL),
        ("TopRightCorner", right, 0, SIDE, TOP),
        ("AcrossTop", SIDE, 0, bw, TOP),
    ]


def cut_pieces(theme):
    """The 13 frame pictures at their natural sizes."""
    columns, rows = 8, 8
    whole = draw_whole(theme, columns, rows)
    right = SIDE + CELL * columns
    bottom = BOARD_Y + CELL * rows
    mid = TOP + PANEL
    # Stretched pieces are taken from the middle of their band, away from
    # any corner, so they hold only what repeats along it.
    return {
        "TopLeftCorner": whole.crop(0, 0, SIDE, TOP),
        "AcrossTop": whole.crop(SIDE + 40, 0, 1, TOP),
        "TopRightCorner": whole.crop(right, 0, SIDE, TOP),
        "TopHeightLeft": whole.crop(0, TOP + 16, SIDE, 1),
        "TopHeightRight": whole.crop(right, TOP + 16, SIDE, 1),
        "MiddleLeftCorner": whole.crop(0, mid, SIDE, MIDDLE),
        "AcrossMiddle": whole.crop(SIDE + 40, mid, 1, MIDDLE),
        "MiddleRightCorner": whole.crop(right, mid, SIDE, MIDDLE),
        "BottomHeightLeft": whole.crop(0, BOARD_Y + 40, SIDE, 1),
        "BottomHeightRight": whole.crop(right, BOARD_Y + 40, SIDE, 1),
        "BottomLeftCorner": whole.crop(0, bottom, SIDE, BOTTOM),
        "AcrossBottom": whole.crop(SIDE + 40, bottom, 1, BOTTOM),
        "BottomRightCorner": whole.crop(right, bottom, SIDE, BOTTOM),
    }


def assemble(pieces, columns, rows, background):
    """Paint the frame pieces as the window does, onto its background."""
    shown = max(columns, 8)
    c = Canvas(2 * SIDE + CELL * shown, BOARD_Y + CELL * rows + BOTTOM, background)
    for name, x, y, w, h in _placements(shown, rows):
        c.blit_stretched(pieces[name], x, y, w, h)
    return c


def check_seamless(theme, pieces):
    """Raise if painting the pieces back differs from the frame drawn whole,
    for a few board sizes including the smallest and a tall narrow one."""
    for columns, rows in [(8, 1), (8, 8), (9, 3), (16, 16), (30, 16), (8, 40)]:
        painted = assemble(pieces, columns, rows, theme.fill)
        whole = draw_whole(theme, columns, rows)
        if painted != whole:
            for y in range(whole.height):
                for x in range(whole.width):
                    if painted.get(x, y) != whole.get(x, y):
                        raise AssertionError(f"frame seam at ({x}, {y}) on a {columns}x{rows} board")
