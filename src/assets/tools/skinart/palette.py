"""The sixteen colours every built-in picture is drawn from.

Each colour has a one-character key. The same keys are used in the
hand-drawn character maps and as the colour codes of the written XPM files,
so a map reads the same in the generator and in the output.
"""

# The classic 16-colour desktop palette, plus a transparent key for the icon.
COLOURS = {
    "K": (0, 0, 0),          # black
    "r": (128, 0, 0),        # dark red
    "g": (0, 128, 0),        # green
    "o": (128, 128, 0),      # olive
    "b": (0, 0, 128),        # dark blue
    "p": (128, 0, 128),      # purple
    "t": (0, 128, 128),      # teal
    "S": (192, 192, 192),    # light grey: the window and button face
    "G": (128, 128, 128),    # dark grey: shadows and grid lines
    "R": (255, 0, 0),        # red
    "L": (0, 255, 0),        # lime
    "Y": (255, 255, 0),      # yellow
    "B": (0, 0, 255),        # blue
    "M": (255, 0, 255),      # magenta
    "C": (0, 255, 255),      # cyan
    "W": (255, 255, 255),    # white
}

# Only the icon uses it; skin pictures are always fully opaque.
TRANSPARENT = " "

# In character maps "." leaves the pixel underneath alone.
SKIP = "."


def rgb(key):
    """RGB triple of a colour key; None for the transparent key."""
    if key == TRANSPARENT:
        return None
    return COLOURS[key]
