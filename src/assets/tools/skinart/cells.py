"""The 17 cell pictures of a skin (16 x 16)."""

from . import mines
from .canvas import Canvas

# Glyphs are 8 x 10. On a covered cell (4, 3) centres them between the
# bevels; on an uncovered cell they sit one pixel further right and down,
# which is what makes a pressed question mark look pushed in.
COVERED_GLYPH_AT = (4, 3)
UNCOVERED_GLYPH_AT = (5, 4)


class CellTheme:
    def __init__(self, **kw):
        self.covered_fill = kw["covered_fill"]
        self.bevel_light = kw["bevel_light"]
        self.bevel_shadow = kw["bevel_shadow"]    # list: outer ring, inner ring
        self.open_fill = kw["open_fill"]
        self.grid = kw["grid"]
        self.digit_inks = kw["digit_inks"]        # index 0 .. 8
        self.digits = kw["digits"]
        self.question = kw["question"]
        self.question_ink = kw["question_ink"]
        self.flag = kw["flag"]
        self.draw_mine = kw["draw_mine"]
        self.mine_body = kw["mine_body"]
        self.mine_highlight = kw["mine_highlight"]
        self.wrong_body = kw.get("wrong_body", kw["mine_body"])
        self.cross_ink = kw["cross_ink"]
        self.bombed_fill = kw["bombed_fill"]
        self.bombed_body = kw.get("bombed_body", kw["mine_body"])
        self.bombed_highlight = kw.get("bombed_highlight", kw["mine_highlight"])


def covered(t):
    c = Canvas(16, 16, t.covered_fill)
    outer, inner = t.bevel_shadow
    c.bevel(0, 0, 15, 15, 1, t.bevel_light, outer)
    c.bevel(1, 1, 14, 14, 1, t.bevel_light, inner)
    return c


def uncovered(t, fill=None):
    c = Canvas(16, 16, fill or t.open_fill)
    # Only the top and left edges: the neighbour below or to the right
    # draws the other grid line.
    c.fill_rect(0, 0, 15, 0, t.grid)
    c.fill_rect(0, 0, 0, 15, t.grid)
    return c


def pictures(t):
    out = {}
    blank = uncovered(t)
    for n in range(9):
        cell = blank.copy()
        cell.stamp(t.digits[str(n)], *UNCOVERED_GLYPH_AT, ink=t.digit_inks[n])
        out[f"Num{n}"] = cell
    out["Button"] = covered(t)
    out["ButtonPress"] = blank.copy()

    mine = blank.copy()
    t.draw_mine(mine, t.mine_body, t.mine_highlight)
    out["Mine"] = mine

    flag = covered(t)
    flag.stamp(t.flag, 0, 0)
    out["Flag"] = flag

    wrong = blank.copy()
    t.draw_mine(wrong, t.wrong_body, t.mine_highlight)
    mines.cross(wrong, t.cross_ink)
    out["MineWrong"] = wrong

    bombed = uncovered(t, t.bombed_fill)
    t.draw_mine(bombed, t.bombed_body, t.bombed_highlight)
    out["Bombed"] = bombed

    question = covered(t)
    question.stamp(t.question, *COVERED_GLYPH_AT, ink=t.question_ink)
    out["QuestionMark"] = question
    pressed = blank.copy()
    pressed.stamp(t.question, *UNCOVERED_GLYPH_AT, ink=t.question_ink)
    out["QuestionPress"] = pressed
    return out
