"""A small mutable picture of palette keys with the drawing operations the
skins need: rectangles, bevels, discs and character-map stamps."""

from .palette import COLOURS, SKIP, TRANSPARENT


class Canvas:
    def __init__(self, width, height, fill="S"):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def copy(self):
        other = Canvas(self.width, self.height)
        other.rows = [row[:] for row in self.rows]
        return other

    def get(self, x, y):
        return self.rows[y][x]

    def set(self, x, y, key):
        # Drawing past an edge is clipped so shapes can be placed freely.
        if 0 <= x < self.width and 0 <= y < self.height:
            if key != TRANSPARENT and key not in COLOURS:
                raise ValueError(f"unknown colour key {key!r}")
            self.rows[y][x] = key

    def fill_rect(self, x0, y0, x1, y1, key):
        """Fill the inclusive rectangle (x0, y0)-(x1, y1)."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, key)

    def bevel(self, x0, y0, x1, y1, width, top_left, bottom_right):
        """Draw a bevel `width` pixels deep inside the inclusive rectangle.

        Where the two colours meet at the top-right and bottom-left corners
        the split is diagonal, and a pixel exactly on the diagonal takes the
        bottom-right colour, as if the top-left edges were drawn first and
        the bottom-right ones over them. Every frame piece, button and
        counter box follows this one rule, so corners cut from different
        pictures line up.
        """
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                near_top_left = min(x - x0, y - y0)
                near_bottom_right = min(x1 - x, y1 - y)
                if min(near_top_left, near_bottom_right) >= width:
                    continue
                if near_top_left < near_bottom_right:
                    self.set(x, y, top_left)
                else:
                    self.set(x, y, bottom_right)

    def disc(self, cx, cy, radius, key):
        """Fill every pixel whose centre lies within `radius` of (cx, cy),
        in continuous coordinates (pixel x spans x .. x+1)."""
        for y in range(self.height):
            for x in range(self.width):
                dx = x + 0.5 - cx
                dy = y + 0.5 - cy
                if dx * dx + dy * dy <= radius * radius:
                    self.set(x, y, key)

    def stamp(self, char_map, x, y, ink=None):
        """Copy a character map onto the canvas with its top-left at (x, y).

        "." leaves a pixel alone; "#" takes `ink`; any other character is a
        palette key.
        """
        for dy, line in enumerate(char_map):
            for dx, ch in enumerate(line):
                if ch == SKIP:
                    continue
                self.set(x + dx, y + dy, ink if ch == "#" else ch)

    def blit(self, other, x, y):
        for dy in range(other.height):
            for dx in range(other.width):
                key = other.rows[dy][dx]
                if key != TRANSPARENT:
                    self.set(x + dx, y + dy, key)

    def blit_stretched(self, other, x, y, width, height):
        """Paint `other` scaled by pixel repetition to width x height, as the
        window paints the one-pixel frame pieces."""
        for dy in range(height):
            sy = dy * other.height // height
            for dx in range(width):
                sx = dx * other.width // width
                self.set(x + dx, y + dy, other.rows[sy][sx])

    def crop(self, x, y, width, height):
        piece = Canvas(width, height)
        piece.rows = [row[x:x + width] for row in self.rows[y:y + height]]
        return piece

    def keys(self):
        return {k for row in self.rows for k in row}

    def __eq__(self, other):
        return isinstance(other, Canvas) and self.rows == other.rows
