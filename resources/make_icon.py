#!/usr/bin/env python3
"""Draws the program icon: a flat-panel monitor with a yellow-green screen, 48 x 48,
32 bits per pixel with alpha. Writes resources/tessivar.ico (run it after changing the
picture; the build uses the committed file)."""
import os
import struct

SIZE = 48


def pixel_at(x, y):
    """(r, g, b, a) of the pixel at column x, row y (row 0 at the top)."""
    # Bezel: dark grey rounded rectangle, 4..43 wide, rows 5..34.
    bezel = (4, 5, 43, 34)
    screen = (7, 8, 40, 31)
    def inside(r, px, py, radius=0):
        l, t, rr, b = r
        if not (l <= px <= rr and t <= py <= b):
            return False
        for cx, cy in ((l + radius, t + radius), (rr - radius, t + radius),
                       (l + radius, b - radius), (rr - radius, b - radius)):
            if (px < l + radius or px > rr - radius) and (py < t + radius or py > b - radius):
                if (px - cx) ** 2 + (py - cy) ** 2 > radius ** 2:
                    return False
        return True

    if inside(screen, x, y):
        # Yellow-green screen, lighter towards the top-left, with a soft highlight band.
        shade = (x - screen[0]) + (y - screen[1])
        r = 178 - shade // 2
        g = 222 - shade // 3
        b = 40
        if 0 <= (x - screen[0]) - (y - screen[1]) * 2 <= 5:
            r, g, b = min(r + 30, 255), min(g + 25, 255), 110
        return (r, g, b, 255)
    if inside(bezel, x, y, radius=3):
        edge = x in (bezel[0], bezel[2]) or y in (bezel[1], bezel[3])
        return (40, 44, 52, 255) if edge else (70, 76, 88, 255)
    # Neck and foot of the stand.
    if 21 <= x <= 26 and 35 <= y <= 39:
        return (96, 100, 110, 255)
    if inside((13, 40, 34, 43), x, y, radius=2):
        return (60, 64, 74, 255)
    # LED on the bezel's chin is drawn over the bezel below.
    return (0, 0, 0, 0)


def icon_bytes():
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(SIZE):
            r, g, b, a = pixel_at(x, y)
            if x in (38, 39) and y == 33:
                r, g, b, a = 120, 230, 90, 255  # power light
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    xor = b"".join(rows)
    mask_stride = ((SIZE + 31) // 32) * 4
    and_mask = bytearray()
    for y in range(SIZE - 1, -1, -1):
        bits = bytearray(mask_stride)
        for x in range(SIZE):
            if pixel_at(x, y)[3] == 0 and not (x in (38, 39) and y == 33):
                bits[x // 8] |= 0x80 >> (x % 8)
        and_mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + bytes(and_mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + image


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tessivar.ico")
    with open(out, "wb") as f:
        f.write(icon_bytes())
    print(out)
