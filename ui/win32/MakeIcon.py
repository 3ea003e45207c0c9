#!/usr/bin/env python3
"""Draws the program's icon (resource 105) and writes it as a Windows .ico.

The icon is committed as Olvane.ico; run this script only to change the
drawing: python3 MakeIcon.py Olvane.ico. It needs nothing but Python 3.

The picture: a blue tile with rounded corners, a white play triangle and a
red record dot in the upper right. Each size is drawn at 4x4 samples per
pixel so the edges stay smooth down to 16 pixels.
"""
import struct
import sys

SIZES = (16, 32, 48)
SAMPLES = 4

TILE = (0x2D, 0x6C, 0xDF)
TILE_DARK = (0x1B, 0x45, 0x9C)
PLAY = (0xFF, 0xFF, 0xFF)
DOT = (0xE5, 0x2B, 0x2B)


def inside_tile(x, y):
    """Rounded square over the unit square, corner radius 0.2."""
    margin, radius = 0.03, 0.2
    lo, hi = margin + radius, 1.0 - margin - radius
    cx = min(max(x, lo), hi)
    cy = min(max(y, lo), hi)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and margin <= x <= 1 - margin \
        and margin <= y <= 1 - margin


def inside_play(x, y):
    """Triangle pointing right, a little left of centre."""
    left, right, top, bottom = 0.26, 0.74, 0.24, 0.80
    if x < left or x > right:
        return False
    half = (bottom - top) / 2 * (right - x) / (right - left)
    mid = (top + bottom) / 2
    return mid - half <= y <= mid + half


def inside_dot(x, y):
    return (x - 0.76) ** 2 + (y - 0.24) ** 2 <= 0.15 ** 2


def sample(x, y):
    """Colour (r, g, b) and coverage 0/1 at one point of the unit square."""
    if inside_dot(x, y):
        return DOT, 1
    if not inside_tile(x, y):
        return (0, 0, 0), 0
    if inside_play(x, y):
        return PLAY, 1
    shade = y  # darker towards the bottom
    colour = tuple(int(a + (b - a) * shade) for a, b in zip(TILE, TILE_DARK))
    return colour, 1


def render(size):
    """Rows top to bottom of (b, g, r, a) pixels."""
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour, cover = sample((px * SAMPLES + sx + 0.5) * step,
                                           (py * SAMPLES + sy + 0.5) * step)
                    if cover:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            n = SAMPLES * SAMPLES
            if a:
                row.append((b // a, g // a, r // a, 255 * a // n))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def dib(size):
    """One icon image: BITMAPINFOHEADER, 32-bit pixels bottom-up, AND mask."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(p) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def main(path):
    images = [dib(s) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Olvane.ico")
