#!/usr/bin/env python3
"""Draws TRAVEX's images: the program icon (32 x 32 and 40 x 40) and the cross-hair
pointer (32 x 32 and 64 x 64), as PNG files in app/resources/images/.

scripts/travex_images.py [DIR] writes them into DIR (default: app/resources/images).
Only the standard library is used; the files are committed, so the build needs no Python.
"""
import math
import os
import struct
import sys
import zlib

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
NAVY = (0, 0, 128, 255)
RED = (204, 0, 0, 255)
DARKGREEN = (0, 128, 0, 255)
DARKCYAN = (0, 128, 128, 255)
BLUE = (0, 0, 255, 255)
GLASS = (200, 240, 255, 255)
HANDLE = (96, 56, 16, 255)


def write_png(path, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a)."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(n):
    """A window with a navy title bar and four coloured message lines, under a magnifying
    glass: the monitor looking at a program's messages."""
    px = [[CLEAR] * n for _ in range(n)]
    s = n / 32.0

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(0, round(y0 * s)), min(n, round(y1 * s))):
            for x in range(max(0, round(x0 * s)), min(n, round(x1 * s))):
                px[y][x] = colour

    fill(1, 2, 28, 27, BLACK)     # window border
    fill(2, 3, 27, 26, WHITE)     # window body
    fill(2, 3, 27, 8, NAVY)       # title bar
    for i, (length, colour) in enumerate([(20, RED), (14, DARKGREEN), (17, DARKCYAN),
                                          (10, BLUE)]):
        y = 10 + 4 * i
        fill(4, y, 4 + length, y + 2, colour)

    # The magnifying glass over the lower right: a ring with pale glass and a handle.
    cx, cy, r = 20.0 * s, 19.0 * s, 6.5 * s
    ring = 1.6 * s
    for y in range(n):
        for x in range(n):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= r - ring:
                px[y][x] = GLASS
            elif d <= r:
                px[y][x] = BLACK
    # Handle from the ring to the lower-right corner, about 3 units thick.
    ax, ay = cx + r * 0.7, cy + r * 0.7
    bx, by = 30.5 * s, 30.5 * s
    for y in range(n):
        for x in range(n):
            qx, qy = x + 0.5, y + 0.5
            t = ((qx - ax) * (bx - ax) + (qy - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)
            if 0.0 <= t <= 1.0:
                dx, dy = qx - (ax + t * (bx - ax)), qy - (ay + t * (by - ay))
                if math.hypot(dx, dy) <= 1.6 * s:
                    px[y][x] = HANDLE
    return px


def cross(n, hot_x, hot_y):
    """A plus sign across the whole cell centred on the hot spot (hot_y counted from the
    bottom row): each bar 3 pixels thick, widening to 5 within 3 pixels of the centre. The
    bars are black with a white core so the cross shows on dark and light windows."""
    px = [[CLEAR] * n for _ in range(n)]
    row = n - 1 - hot_y  # the hot spot's row counted from the top
    for y in range(n):
        for x in range(n):
            dx, dy = abs(x - hot_x), abs(y - row)
            near = max(dx, dy) <= 3
            half = 2 if near else 1
            if dx <= half or dy <= half:
                px[y][x] = WHITE if dx == 0 or dy == 0 else BLACK
    return px


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "app", "resources", "images")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "travex_icon32.png"), icon(32))
    write_png(os.path.join(out, "travex_icon40.png"), icon(40))
    write_png(os.path.join(out, "crosshair32.png"), cross(32, 16, 17))
    write_png(os.path.join(out, "crosshair64.png"), cross(64, 31, 33))


if __name__ == "__main__":
    main()
