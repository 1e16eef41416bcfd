#!/usr/bin/env python3
"""Draws the program's icon and its hand cursor as PNG files (standard library only).

    python3 make_images.py [output folder]    (default: the folder of this script)

mainicon-32.png       the 32 x 32 icon in the 16 colours of the classic VGA palette
mainicon-<n>.png      the same picture, anti-aliased, for n = 48, 64, 128, 256
wordtool-<n>.png      the teacher's word tool: a word list with a check mark on a teal card,
                      for n = 32, 48, 64, 128, 256
handpoint.png         the 32 x 32 black-and-white pointing hand; its hot spot, the
                      fingertip, is at x 7, y 1
"""

import math
import os
import struct
import sys
import zlib

# --- PNG writing ---------------------------------------------------------------------------


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png_rgba(path, size, pixels):
    """pixels: size * size (r, g, b, a) tuples, row by row."""
    rows = b"".join(
        b"\x00" + bytes(c for px in pixels[y * size:(y + 1) * size] for c in px) for y in range(size))
    _write(path, struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0), [], rows)


def write_png_indexed(path, size, palette, indices):
    """palette: (r, g, b, a) tuples; indices: size * size palette indices, row by row."""
    rows = b"".join(b"\x00" + bytes(indices[y * size:(y + 1) * size]) for y in range(size))
    plte = _chunk(b"PLTE", bytes(c for r, g, b, _ in palette for c in (r, g, b)))
    trns = _chunk(b"tRNS", bytes(a for *_, a in palette))
    _write(path, struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0), [plte, trns], rows)


def _write(path, ihdr, extra, rows):
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", ihdr))
        for c in extra:
            f.write(c)
        f.write(_chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(_chunk(b"IEND", b""))


# --- The icon: a white "P" with a red check mark on a navy card ------------------------------

NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
BLACK = (0, 0, 0)

# The 16 colours of the classic VGA palette.
VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def in_rounded_rect(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def near_segment(x, y, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= r * r


def in_p(x, y):
    """The letter P: a stem and a D-shaped bowl with a hole."""
    stem = 0.20 <= x <= 0.35 and 0.16 <= y <= 0.84
    bowl_cx, bowl_cy, outer, inner = 0.45, 0.355, 0.195, 0.075
    d = math.hypot(x - bowl_cx, y - bowl_cy)
    bowl = (0.35 <= x <= bowl_cx and abs(y - bowl_cy) <= outer) or (x > bowl_cx and d <= outer)
    hole = (0.35 <= x <= bowl_cx and abs(y - bowl_cy) < inner) or (x > bowl_cx and d < inner)
    return stem or (bowl and not hole)


CHECK = [(0.50, 0.66), (0.62, 0.79), (0.87, 0.44)]


def in_check(x, y, r):
    return any(near_segment(x, y, *CHECK[i], *CHECK[i + 1], r) for i in range(len(CHECK) - 1))


def framed_icon(x, y, figure, rim, face):
    """What both icons share, in unit coordinates: a rounded tile with a lighter rim, the red
    check mark edged in white, and the icon's own white figure; None outside the tile."""
    if not in_rounded_rect(x, y, 0.03, 0.03, 0.97, 0.97, 0.17):
        return None
    if in_check(x, y, 0.055):
        return RED
    if in_check(x, y, 0.105) or figure(x, y):
        return WHITE
    if not in_rounded_rect(x, y, 0.075, 0.075, 0.925, 0.925, 0.13):
        return rim
    return face


def icon_colour(x, y):
    """The quiz's picture: a P beside the check mark."""
    return framed_icon(x, y, in_p, BLUE, NAVY)


TEAL = (0, 128, 128)
CYAN = (0, 170, 170)


def in_word_list(x, y):
    """The lines of a word list: an English word and its meaning on each."""
    return any(in_rounded_rect(x, y, 0.17, top, 0.27, top + 0.08, 0.03)
               or in_rounded_rect(x, y, 0.32, top, 0.62 if top < 0.5 else 0.46, top + 0.08, 0.03)
               for top in (0.20, 0.36, 0.52, 0.68))


def word_tool_colour(x, y):
    """The word tool's picture: a word list beside the quiz's check mark."""
    return framed_icon(x, y, in_word_list, CYAN, TEAL)


def render_icon(size, samples, icon_colour=icon_colour):
    """Supersampled RGBA pixels of the icon at the given size."""
    pixels = []
    n = samples * samples
    for py in range(size):
        for px in range(size):
            r = g = b = covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = icon_colour((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        covered += 1
                        r, g, b = r + c[0], g + c[1], b + c[2]
            if covered:
                pixels.append((round(r / covered), round(g / covered), round(b / covered),
                               round(255 * covered / n)))
            else:
                pixels.append((0, 0, 0, 0))
    return pixels


def icon_16_colours(size, samples=4):
    """The icon as crisp pixel art in the VGA palette: each pixel takes the colour that covers
    most of it (transparent included), so no blended in-between colours appear."""
    palette = [(r, g, b, 255) for r, g, b in VGA16] + [(0, 0, 0, 0)]
    clear = len(palette) - 1
    indices = []
    for py in range(size):
        for px in range(size):
            votes = {}
            for sy in range(samples):
                for sx in range(samples):
                    c = icon_colour((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    key = VGA16.index(c) if c else clear
                    votes[key] = votes.get(key, 0) + 1
            indices.append(max(votes, key=votes.get))
    return palette, indices


# --- The hand cursor ------------------------------------------------------------------------

# The white inside of the hand, row by row as (first, last) columns. The black outline is every
# pixel around it; the gaps between the fingers become the lines that part them.
HAND_FILL = {
    2: [(6, 8)], 3: [(6, 8)], 4: [(6, 8)], 5: [(6, 8)], 6: [(6, 8)],
    7: [(6, 8), (10, 11)],
    8: [(6, 8), (10, 11), (13, 14)],
    9: [(6, 8), (10, 11), (13, 14), (16, 17)],
    10: [(6, 8), (10, 11), (13, 14), (16, 17)],
    11: [(6, 8), (10, 11), (13, 14), (16, 17)],
    12: [(1, 3), (6, 17)],
    13: [(1, 17)],
    14: [(2, 17)],
    15: [(3, 17)],
    16: [(4, 17)],
    17: [(5, 17)],
    18: [(6, 17)],
    19: [(7, 16)],
    20: [(8, 15)],
    21: [(8, 15)],
}
HOT_SPOT = (7, 1)


def hand_indices(size):
    """Palette indices: 0 transparent, 1 black, 2 white."""
    fill = {(x, y) for y, spans in HAND_FILL.items() for a, b in spans for x in range(a, b + 1)}
    indices = []
    for y in range(size):
        for x in range(size):
            if (x, y) in fill:
                indices.append(2)
            elif any((x + dx, y + dy) in fill for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                indices.append(1)
            else:
                indices.append(0)
    assert indices[HOT_SPOT[1] * size + HOT_SPOT[0]] == 1, "the hot spot must be the fingertip"
    assert all(indices[HOT_SPOT[1] * size + x] == 0 for x in range(HOT_SPOT[0] - 2)), "tip is on top"
    return indices


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    palette, indices = icon_16_colours(32)
    write_png_indexed(os.path.join(folder, "mainicon-32.png"), 32, palette, indices)
    for size in (48, 64, 128, 256):
        write_png_rgba(os.path.join(folder, "mainicon-%d.png" % size), size,
                       render_icon(size, 4 if size <= 128 else 3))
    for size in (32, 48, 64, 128, 256):
        write_png_rgba(os.path.join(folder, "wordtool-%d.png" % size), size,
                       render_icon(size, 4 if size <= 128 else 3, word_tool_colour))
    write_png_indexed(os.path.join(folder, "handpoint.png"), 32,
                      [(0, 0, 0, 0), (0, 0, 0, 255), (255, 255, 255, 255)], hand_indices(32))


if __name__ == "__main__":
    main()
