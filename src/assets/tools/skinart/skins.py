"""The three built-in skins, as name -> Canvas dictionaries keyed by slot
name without the "bmp" prefix."""

from . import cells, faces, frame, glyphs, led, mines

# Blue, green, red, dark blue, dark red, teal, black, grey for 1 .. 8;
# the zero (shown only with the Zeros option) is a quiet grey.
COLOUR_DIGITS = ["G", "B", "g", "R", "b", "r", "t", "K", "G"]

FRAME_COLOUR = frame.FrameTheme(light="W", shadow="G", fill="S")
LED_COLOUR = led.LedTheme(background="K", lit="R", unlit="r", edge_dark="G", edge_light="W")


def _frame_and_counters(frame_theme, led_theme):
    pieces = frame.cut_pieces(frame_theme)
    frame.check_seamless(frame_theme, pieces)
    out = dict(pieces)
    out.update(led.pictures(led_theme))
    return out


def _colour_cells(**drawings):
    """The cell colours the two colour skins share; they differ in their
    drawings (digit font, question mark, flag and mine)."""
    return cells.CellTheme(
        covered_fill="S", bevel_light="W", bevel_shadow=["G", "G"],
        open_fill="S", grid="G", digit_inks=COLOUR_DIGITS, question_ink="K",
        mine_body="K", mine_highlight="W", cross_ink="R", bombed_fill="R",
        **drawings,
    )


def win98():
    out = cells.pictures(_colour_cells(
        digits=glyphs.DIGITS_ROUND, question=glyphs.QUESTION_ROUND,
        flag=glyphs.FLAG_PENNANT, draw_mine=mines.round_mine,
    ))
    out.update(faces.pictures(faces.FaceTheme(
        fill="S", light="W", shadow="G", skin="Y", outline="K",
        head=faces.HEAD_16, features=faces.ROUND_FEATURES,
    )))
    out.update(_frame_and_counters(FRAME_COLOUR, LED_COLOUR))
    return out


def win95():
    """Only the cell and face pictures; the window takes the frame,
    counter digits and counter backgrounds of the Win 98 set."""
    out = cells.pictures(_colour_cells(
        digits=glyphs.DIGITS_SQUARE, question=glyphs.QUESTION_SQUARE,
        flag=glyphs.FLAG_SWALLOWTAIL, draw_mine=mines.spiked_mine,
    ))
    out.update(faces.pictures(faces.FaceTheme(
        fill="S", light="W", shadow="G", skin="Y", outline="K", shade="o",
        head=faces.HEAD_18, features=faces.OVAL_FEATURES,
    )))
    return out


def black_and_white():
    out = cells.pictures(cells.CellTheme(
        covered_fill="S", bevel_light="W", bevel_shadow=["K", "S"],
        open_fill="W", grid="S", digit_inks=["S"] + ["K"] * 8,
        digits=glyphs.DIGITS_ROUND, question=glyphs.QUESTION_ROUND, question_ink="K",
        flag=glyphs.FLAG_CHEQUERED, draw_mine=mines.round_mine,
        mine_body="K", mine_highlight="W", wrong_body="S", cross_ink="K",
        bombed_fill="K", bombed_body="W", bombed_highlight="K",
    ))
    out.update(faces.pictures(faces.FaceTheme(
        fill="S", light="W", shadow="K", skin="W", outline="K",
        head=faces.HEAD_16, features=faces.ROUND_FEATURES,
    )))
    out.update(_frame_and_counters(
        frame.FrameTheme(light="W", shadow="K", fill="S"),
        led.LedTheme(background="K", lit="W", unlit="K", edge_dark="K", edge_light="W"),
    ))
    return out


BW_KEYS = {"K", "W", "S"}


def all_skins():
    return {"win98": win98(), "win95": win95(), "bw": black_and_white()}
