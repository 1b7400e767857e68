#!/usr/bin/env python3
"""Draws the sample OEM logo of the package: a white flat-panel monitor with the icon's
yellow-green screen on a blue rounded square, 120 x 120 (the size System Properties shows
best), as a bottom-up 32-bit BI_RGB bitmap with a 40-byte header. Edges are smoothed by
4 x 4 supersampling in integer arithmetic, so the bytes are the same on every machine.

    resources/make_logo.py [OUT]    (default: resources/oemlogo.bmp beside this script)

The package takes the committed oemlogo.bmp, so packaging needs no Python; run this after
changing the picture."""
import os
import struct
import sys

SIZE = 120
SUB = 4  # samples per pixel along each axis
UNIT = 2 * SUB  # sample centres sit at odd multiples of 1/UNIT of a pixel

WHITE = (255, 255, 255)


def in_round_rect(px, py, rect, radius):
    """Whether the point (in 1/UNIT pixels) lies in the rectangle (in pixels, right and
    bottom exclusive) with corners rounded by `radius` pixels."""
    l, t, r, b = (v * UNIT for v in rect)
    rad = radius * UNIT
    if not (l <= px < r and t <= py < b):
        return False
    cx = l + rad if px < l + rad else (r - rad if px >= r - rad else px)
    cy = t + rad if py < t + rad else (b - rad if py >= b - rad else py)
    return (px - cx) ** 2 + (py - cy) ** 2 <= rad * rad


def mix(a, b, num, den):
    """a + (b - a) * num / den per channel, rounded down."""
    return tuple(x + (y - x) * num // den for x, y in zip(a, b))


def sample(px, py):
    """(r, g, b) at a sample point, in 1/UNIT pixels from the top-left corner."""
    # Monitor: bezel, screen, neck and foot.
    screen = (28, 32, 92, 74)
    if in_round_rect(px, py, screen, 1):
        sx = px - screen[0] * UNIT
        sy = py - screen[1] * UNIT
        span = (screen[2] - screen[0] + screen[3] - screen[1]) * UNIT
        colour = mix((196, 234, 72), (120, 178, 24), sx + sy, span)
        # A soft diagonal reflection across the upper left of the screen.
        band = sx - 2 * sy
        if 10 * UNIT <= band <= 18 * UNIT:
            colour = mix(colour, WHITE, 2, 5)
        return colour
    if in_round_rect(px, py, (21, 25, 99, 81), 6):
        return (248, 250, 252)
    if in_round_rect(px, py, (55, 80, 65, 89), 0):
        return (226, 232, 240)
    if in_round_rect(px, py, (40, 88, 80, 95), 3):
        return (248, 250, 252)
    # Badge: a blue rounded square, lighter at the top.
    if in_round_rect(px, py, (6, 6, 114, 114), 22):
        return mix((52, 136, 204), (24, 78, 150), py - 6 * UNIT, 108 * UNIT)
    return WHITE


def pixel(x, y):
    total = [0, 0, 0]
    for j in range(SUB):
        for i in range(SUB):
            r, g, b = sample(x * UNIT + 2 * i + 1, y * UNIT + 2 * j + 1)
            total[0] += r
            total[1] += g
            total[2] += b
    n = SUB * SUB
    return tuple((c + n // 2) // n for c in total)


def bitmap_bytes():
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            pixels += bytes((b, g, r, 255))  # opaque, in case a viewer reads the fourth byte
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 32, 0, len(pixels), 3780, 3780, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + bytes(pixels)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "oemlogo.bmp")
    with open(out, "wb") as f:
        f.write(bitmap_bytes())
    print(out)
