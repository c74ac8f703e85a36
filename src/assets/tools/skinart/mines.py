"""The mine drawings, centred on pixel (8, 8) of a 16 x 16 cell: the middle
of the area an uncovered cell shows inside its grid lines."""

CX = CY = 8


def _axis_spikes(c, body):
    """The long spikes on both axes, six pixels out from the centre."""
    for d in range(-6, 7):
        c.set(CX + d, CY, body)
        c.set(CX, CY + d, body)


def round_mine(c, body, highlight):
    """A nine-pixel round body, four long spikes on the axes, four short
    ones on the diagonals and a 2 x 2 highlight up and to the left."""
    c.disc(CX + 0.5, CY + 0.5, 4.5, body)
    _axis_spikes(c, body)
    for sx in (-4, 4):
        for sy in (-4, 4):
            c.set(CX + sx, CY + sy, body)
    c.fill_rect(CX - 2, CY - 2, CX - 1, CY - 1, highlight)


def spiked_mine(c, body, highlight):
    """The older drawing: a smaller body with eight spikes of two lengths,
    the diagonal ones two pixels long, and a small corner-shaped glint."""
    c.disc(CX + 0.5, CY + 0.5, 3.6, body)
    _axis_spikes(c, body)
    for sx in (-1, 1):
        for sy in (-1, 1):
            for k in (3, 4):
                c.set(CX + sx * k, CY + sy * k, body)
    # A wider base on each axis spike makes the small body read as round.
    for d in (-1, 1):
        c.set(CX + d, CY - 4, body)
        c.set(CX + d, CY + 4, body)
        c.set(CX - 4, CY + d, body)
        c.set(CX + 4, CY + d, body)
    c.set(CX - 2, CY - 2, highlight)
    c.set(CX - 1, CY - 2, highlight)
    c.set(CX - 2, CY - 1, highlight)


def cross(c, ink):
    """Two-pixel-wide diagonal strokes corner to corner inside the grid."""
    for i in range(2, 15):
        for x in (i, i + 1):
            if x <= 14:
                c.set(x, i, ink)
                c.set(16 - x, i, ink)
