#!/usr/bin/env python3
"""Draws the program's logo, resources/logo.png: a blue rounded square with a
drive's output, a sine wave built from PWM steps, over a rotor ring. Plain
Python (zlib only), 4 x 4 supersampling for smooth edges.

    scripts/make_logo.py resources/logo.png
"""

import math
import struct
import sys
import zlib

SIZE = 120
SAMPLES = 4

BACKGROUND = (0, 0, 0, 0)
TILE = (22, 74, 140)
TILE_DARK = (12, 44, 92)
RING = (120, 170, 225)
WAVE = (255, 255, 255)
STEPS = (255, 196, 40)


def inside_rounded_square(x, y, left, top, size, radius):
    cx = min(max(x, left + radius), left + size - radius)
    cy = min(max(y, top + radius), top + size - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def wave_y(x):
    return 60 - 30 * math.sin((x - 14) / 92 * 2 * math.pi)


def colour_at(x, y):
    """The colour of one sample, or None outside the logo."""
    if not inside_rounded_square(x, y, 2, 2, 116, 22):
        return None
    # Vertical shading of the tile.
    t = y / SIZE
    colour = tuple(round(a + (b - a) * t) for a, b in zip(TILE, TILE_DARK))
    # The rotor ring.
    r = math.hypot(x - 60, y - 60)
    if 40 <= r <= 45:
        colour = RING
    # PWM steps: the wave sampled in 12 steps, drawn as thin bars.
    if 14 <= x <= 106:
        step = int((x - 14) / (92 / 12))
        step_x = 14 + (step + 0.5) * 92 / 12
        level = wave_y(step_x)
        if abs(y - level) <= 1.6:
            colour = STEPS
    # The smooth output wave on top.
    if 14 <= x <= 106 and abs(y - wave_y(x)) <= 3.2:
        colour = WAVE
    return colour


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter type none
        for px in range(SIZE):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += c[i]
            if covered == 0:
                row += bytes(BACKGROUND)
            else:
                row += bytes(round(v / covered) for v in total)
                row.append(round(255 * covered / SAMPLES ** 2))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(render(), 9)) + chunk(b"IEND", b"")
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
