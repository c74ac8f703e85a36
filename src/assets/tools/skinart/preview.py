"""Preview pictures for checking the art by eye: each skin laid out as a
custom skin bitmap (the 144 x 122 arrangement of the slot table) and a
mock-up of a small window as the program would paint it."""

from . import frame
from .canvas import Canvas

BACKDROP = "M"   # magenta shows any pixel a picture fails to cover


def skin_sheet(pictures, slots):
    sheet = Canvas(144, 122, BACKDROP)
    for slot in slots:
        sheet.blit(pictures[slot.name], slot.source_x, slot.source_y)
    return sheet


# A small board in mid-game, with one of each kind of cell somewhere.
MOCK_BOARD = [
    "..1#####",
    "..1F3#?#",
    "112F2###",
    "#F11.2#p",
    "#31..1MX",
    "#2...13B",
    "#31..1F#",
    "#F1..1##",
]

_CELL_CODES = {
    "#": "Button", "F": "Flag", "?": "QuestionMark", "p": "QuestionPress",
    ".": "ButtonPress", "M": "Mine", "X": "MineWrong", "B": "Bombed",
}


def _cell_name(code):
    return f"Num{code}" if code.isdigit() else _CELL_CODES[code]


def _counter(window, pictures, x, text):
    window.blit(pictures["LEDBack"], x, 15)
    for i, ch in enumerate(text):
        name = "LEDdash" if ch == "-" else f"LED{ch}"
        window.blit(pictures[name], x + 2 + 13 * i, 17)


def mock_window(pictures, board=MOCK_BOARD, mines_left="-03", time="128", face="Smiley"):
    columns = len(board[0])
    rows = len(board)
    shown = max(columns, 8)
    window = frame.assemble(pictures, columns, rows, "S")
    _counter(window, pictures, 16, mines_left)
    _counter(window, pictures, 16 * shown - 35, time)
    window.blit(pictures[face], 8 * shown - 1, 15)
    for r, line in enumerate(board):
        for c, code in enumerate(line):
            window.blit(pictures[_cell_name(code)], 12 + 16 * c, 55 + 16 * r)
    return window


def faces_strip(pictures):
    """All five faces side by side on the window colour."""
    names = ["Smiley", "SmileyDepressed", "SmileyGuess", "SmileyWon", "SmileyDead"]
    strip = Canvas(5 * 28 + 2, 30, "S")
    for i, name in enumerate(names):
        strip.blit(pictures[name], 2 + 28 * i, 2)
    return strip


def icon_sheet(large, small):
    sheet = Canvas(large.width + small.width + 6, large.height + 4, "S")
    sheet.blit(large, 2, 2)
    sheet.blit(small, large.width + 4, 2)
    return sheet
