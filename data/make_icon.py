#!/usr/bin/env python3
"""Makes the program's icon, quintelle.svg and its 32 x 32 quintelle.png, from
one drawing: a purple Q on a light plate above a row of five letter cells
marked as in a game (red, white, yellow, white, red).

    python3 data/make_icon.py [FOLDER]     (default: this script's folder)

Standard library only: the PNG is rasterised here, 8 x 8 samples a pixel, so
the same files come out everywhere.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 32
SAMPLES = 8  # per pixel and axis

PLATE = "#f4eef6"
PLATE_EDGE = "#6a2a6a"
PURPLE = "#800080"
CELL_EDGE = "#202020"
RED, YELLOW, WHITE = "#ff0000", "#ffff00", "#ffffff"

# The drawing, back to front. Shapes: ("plate", x, y, w, h, radius),
# ("rect", x, y, w, h), ("ring", cx, cy, radius, width), ("line", x1, y1, x2, y2, width).
CELL_COLOURS = [RED, WHITE, YELLOW, WHITE, RED]
DRAWING = (
    [(PLATE_EDGE, ("plate", 0, 0, 32, 32, 6)),
     (PLATE, ("plate", 1, 1, 30, 30, 5)),
     (PURPLE, ("ring", 16, 12, 7.5, 3)),
     (PURPLE, ("line", 18, 15, 23, 20.5, 3)),
     (CELL_EDGE, ("rect", 3, 23, 26, 6))] +
    [(colour, ("rect", 4 + 5 * i, 24, 4, 4)) for i, colour in enumerate(CELL_COLOURS)])


def inside(shape, x, y):
    kind, *p = shape
    if kind == "rect":
        left, top, width, height = p
        return left <= x < left + width and top <= y < top + height
    if kind == "plate":
        left, top, width, height, radius = p
        # Distance outside the rectangle shrunk by the radius.
        dx = max(left + radius - x, 0, x - (left + width - radius))
        dy = max(top + radius - y, 0, y - (top + height - radius))
        return (left <= x < left + width and top <= y < top + height and
                dx * dx + dy * dy <= radius * radius)
    if kind == "ring":
        cx, cy, radius, width = p
        return abs(math.hypot(x - cx, y - cy) - radius) <= width / 2
    if kind == "line":
        x1, y1, x2, y2, width = p
        vx, vy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * vx + (y - y1) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (x1 + t * vx), y - (y1 + t * vy)) <= width / 2
    raise ValueError(kind)


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def pixel(px, py):
    """The pixel's straight RGBA: each sample takes the front-most shape's colour."""
    totals = [0.0, 0.0, 0.0]
    covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            for colour, shape in reversed(DRAWING):
                if inside(shape, x, y):
                    for channel, value in enumerate(rgb(colour)):
                        totals[channel] += value
                    covered += 1
                    break
    if covered == 0:
        return (0, 0, 0, 0)
    alpha = round(255 * covered / (SAMPLES * SAMPLES))
    return tuple(round(total / covered) for total in totals) + (alpha,)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(value for p in row for value in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    def element(colour, shape):
        kind, *p = shape
        if kind == "rect":
            return f'<rect x="{p[0]}" y="{p[1]}" width="{p[2]}" height="{p[3]}" fill="{colour}"/>'
        if kind == "plate":
            return (f'<rect x="{p[0]}" y="{p[1]}" width="{p[2]}" height="{p[3]}" rx="{p[4]}" '
                    f'fill="{colour}"/>')
        if kind == "ring":
            return (f'<circle cx="{p[0]}" cy="{p[1]}" r="{p[2]}" fill="none" stroke="{colour}" '
                    f'stroke-width="{p[3]}"/>')
        return (f'<line x1="{p[0]}" y1="{p[1]}" x2="{p[2]}" y2="{p[3]}" stroke="{colour}" '
                f'stroke-width="{p[4]}" stroke-linecap="round"/>')

    body = "\n".join("  " + element(colour, shape) for colour, shape in DRAWING)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n<title>Quintelle</title>\n{body}\n</svg>\n')


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    (folder / "quintelle.png").write_bytes(png(SIZE, SIZE, rows))
    (folder / "quintelle.svg").write_text(svg(), encoding="utf-8")


if __name__ == "__main__":
    main()
