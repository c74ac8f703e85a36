"""The five face-button pictures (26 x 26, button border included).

Each face is a hand-drawn round outline filled with the face colour, and a
set of features. The features are character maps 26 columns wide starting
at a given row, laid out symmetrically about the button's centre line
(between columns 12 and 13), so mirrored pixels pair up as x and 25 - x.
"""

from .canvas import Canvas
from .palette import TRANSPARENT

SIZE = 26


class FaceTheme:
    def __init__(self, **kw):
        self.fill = kw["fill"]
        self.light = kw["light"]
        self.shadow = kw["shadow"]
        self.skin = kw["skin"]            # the face colour
        self.outline = kw["outline"]
        self.shade = kw.get("shade")      # optional lower-right tint of the face
        self.head = kw["head"]            # outline map, see HEAD_16 / HEAD_18
        self.features = kw["features"]    # name -> list of (first row, lines)


def _button(t, pressed):
    c = Canvas(SIZE, SIZE, t.fill)
    c.bevel(0, 0, SIZE - 1, SIZE - 1, 1, t.shadow, t.shadow)
    if pressed:
        # Sunken: one more shadow line top and left, nothing bottom-right.
        c.bevel(1, 1, SIZE - 2, SIZE - 2, 1, t.shadow, t.fill)
    else:
        c.bevel(1, 1, SIZE - 2, SIZE - 2, 2, t.light, t.shadow)
    return c


def _face(t, feature_set):
    layer = Canvas(SIZE, SIZE, TRANSPARENT)
    offset = (SIZE - len(t.head)) // 2   # heads are square and even-sized
    for dy, line in enumerate(t.head):
        first, last = line.index("#"), line.rindex("#")
        for dx in range(first, last + 1):
            layer.set(offset + dx, offset + dy, t.outline if line[dx] == "#" else t.skin)
    if t.shade:
        # A one-pixel crescent of shade along the lower right, inside the
        # outline, gives the older face its rounded look.
        for y in range(SIZE - 1):
            for x in range(SIZE - 1):
                if layer.get(x, y) == t.skin and layer.get(x + 1, y + 1) != t.skin:
                    layer.set(x, y, t.shade)
    for first_row, lines in t.features[feature_set]:
        layer.stamp(lines, 0, first_row, ink=t.outline)
    return layer


def pictures(t):
    check_features(t.features)
    out = {}
    for slot, feature_set, pressed in [
        ("Smiley", "rest", False),
        ("SmileyDepressed", "rest", True),
        ("SmileyGuess", "guess", False),
        ("SmileyWon", "won", False),
        ("SmileyDead", "dead", False),
    ]:
        c = _button(t, pressed)
        shift = 1 if pressed else 0
        c.blit(_face(t, feature_set), shift, shift)
        out[slot] = c
    return out


# Hand-drawn outlines: a thresholded disc comes out lumpy at this size.
HEAD_16 = [
    ".....######.....",
    "...##......##...",
    "..#..........#..",
    ".#............#.",
    ".#............#.",
    "#..............#",
    "#..............#",
    "#..............#",
    "#..............#",
    "#..............#",
    "#..............#",
    ".#............#.",
    ".#............#.",
    "..#..........#..",
    "...##......##...",
    ".....######.....",
]

HEAD_18 = [
    "......######......",
    "....##......##....",
    "...#..........#...",
    "..#............#..",
    ".#..............#.",
    ".#..............#.",
    "#................#",
    "#................#",
    "#................#",
    "#................#",
    "#................#",
    "#................#",
    ".#..............#.",
    ".#..............#.",
    "..#............#..",
    "...#..........#...",
    "....##......##....",
    "......######......",
]

# Features of the current face: square eyes, a wide smile.
ROUND_FEATURES = {
    "rest": [
        (9, [".........##....##.........",
             ".........##....##........."]),
        (15, ["........#........#........",
              ".........##....##.........",
              "...........####..........."]),
    ],
    "guess": [
        (8, [".........##....##.........",
             ".........##....##.........",
             ".........##....##........."]),
        (14, ["...........####...........",
              "..........#....#..........",
              "..........#....#..........",
              "..........#....#..........",
              "...........####..........."]),
    ],
    "won": [
        (8, ["......##############......",
             ".......#W###..#W###.......",
             "........####..####........",
             ".........##....##........."]),
        (15, ["........#........#........",
              ".........##....##.........",
              "...........####..........."]),
    ],
    "dead": [
        (8, ["........#..#..#..#........",
             ".........##....##.........",
             ".........##....##.........",
             "........#..#..#..#........"]),
        (15, ["...........####...........",
              ".........##....##.........",
              "........#........#........"]),
    ],
}

# Features of the older face: tall eyes, a thin grin, round shades.
OVAL_FEATURES = {
    "rest": [
        (8, [".........##....##.........",
             ".........##....##.........",
             ".........##....##........."]),
        (14, ["........#........#........",
              ".........#......#.........",
              "..........######.........."]),
    ],
    "guess": [
        (7, [".........##....##.........",
             ".........##....##.........",
             ".........##....##.........",
             ".........##....##........."]),
        (14, ["............##............",
              "...........####...........",
              "...........####...........",
              "............##............"]),
    ],
    "won": [
        (8, ["........###....###........",
             ".....###W######W#####.....",
             ".......#####..#####.......",
             "........###....###........"]),
        (14, ["........#........#........",
              ".........#......#.........",
              "..........######.........."]),
    ],
    "dead": [
        (7, [".......#...#..#...#.......",
             "........#.#....#.#........",
             ".........#......#.........",
             "........#.#....#.#........",
             ".......#...#..#...#......."]),
        (15, ["..........######..........",
              ".........#......#.........",
              "........#........#........"]),
    ],
}


def check_features(features):
    """Catch miscounted maps: every line 26 wide and mirror-symmetric
    (a highlight counts as ink, since only its colour is off-centre)."""
    for name, parts in features.items():
        for first_row, lines in parts:
            for line in lines:
                if len(line) != SIZE:
                    raise ValueError(f"face feature {name!r} row {first_row}: {len(line)} wide")
                ink = "".join("." if ch == "." else "#" for ch in line)
                if ink != ink[::-1]:
                    raise ValueError(f"face feature {name!r} row {first_row} is not symmetric: {line}")
