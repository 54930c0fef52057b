#!/usr/bin/env python3
"""Draws the page engine's 16 x 16 menu icons (res/EngineMenuIcons.bmp).

The strip keeps the order of the icon list the page views hand to their
host: previous page, next page, then the remark commands (text note, icon,
line, arrow, rectangle, ellipse, remarks of the page, all remarks, save).
Pixels of the key colour RGB(238, 242, 251) are the menu's background.
Run from foundation/language: python3 tools/make_engine_menu_icons.py
"""
import struct

KEY = (238, 242, 251)
SIDE = 16
DARK = (16, 52, 130)
BLUE = (40, 96, 200)
RED = (200, 40, 40)
GREEN = (30, 130, 60)
GOLD = (220, 160, 20)
INK = (40, 40, 40)
PAPER = (255, 255, 255)


def blank():
    return [[KEY] * SIDE for _ in range(SIDE)]


def put(icon, x, y, colour):
    if 0 <= x < SIDE and 0 <= y < SIDE:
        icon[y][x] = colour


def fill(icon, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(icon, x, y, colour)


def frame(icon, x0, y0, x1, y1, colour):
    for x in range(x0, x1 + 1):
        put(icon, x, y0, colour)
        put(icon, x, y1, colour)
    for y in range(y0, y1 + 1):
        put(icon, x0, y, colour)
        put(icon, x1, y, colour)


def line(icon, x0, y0, x1, y1, colour, width=1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for d in range(width):
            put(icon, x + d, y, colour)
            put(icon, x, y + d, colour)


PREVIOUS = [
    "..........##....",
    ".........###....",
    "........##+#....",
    "......###++#....",
    ".....##++++#....",
    ".....##++++#....",
    "......###++#....",
    "........##+#....",
    ".........###....",
    "..........##....",
]


def previous_page():
    # A left-pointing triangle, rows 3 to 12.
    icon = blank()
    shades = {"#": (20, 50, 120), "+": (40, 90, 180)}
    for row, text in enumerate(PREVIOUS):
        for x, c in enumerate(text):
            if c in shades:
                put(icon, x, 3 + row, shades[c])
    return icon


def next_page():
    return [list(reversed(row)) for row in previous_page()]


def text_note():
    icon = blank()
    fill(icon, 1, 1, 14, 14, PAPER)
    frame(icon, 1, 1, 14, 14, GOLD)
    fill(icon, 4, 3, 11, 4, INK)   # the T's bar
    fill(icon, 7, 5, 8, 12, INK)   # its stem
    return icon


def icon_remark():
    icon = blank()
    # a pin: round head, needle
    for y in range(SIDE):
        for x in range(SIDE):
            if (x - 8) ** 2 + (y - 6) ** 2 <= 20:
                put(icon, x, y, RED)
    fill(icon, 6, 4, 7, 5, PAPER)
    line(icon, 8, 11, 8, 15, INK)
    return icon


def straight_line():
    icon = blank()
    line(icon, 2, 13, 13, 2, BLUE, 2)
    return icon


def arrow():
    icon = blank()
    line(icon, 2, 13, 12, 3, BLUE, 2)
    fill(icon, 8, 2, 13, 3, BLUE)
    fill(icon, 12, 2, 13, 7, BLUE)
    return icon


def rectangle():
    icon = blank()
    frame(icon, 1, 3, 14, 12, GREEN)
    frame(icon, 2, 4, 13, 11, GREEN)
    return icon


def ellipse():
    icon = blank()
    for y in range(SIDE):
        for x in range(SIDE):
            d = ((x - 7.5) / 6.8) ** 2 + ((y - 7.5) / 5.0) ** 2
            if 0.62 <= d <= 1.0:
                put(icon, x, y, GREEN)
    return icon


def remark_page():
    icon = blank()
    fill(icon, 3, 1, 12, 14, PAPER)
    frame(icon, 3, 1, 12, 14, INK)
    for y in (4, 7, 10):
        fill(icon, 5, y, 10, y, BLUE)
    fill(icon, 9, 10, 13, 14, GOLD)
    return icon


def all_remarks():
    icon = blank()
    fill(icon, 5, 0, 14, 11, PAPER)
    frame(icon, 5, 0, 14, 11, INK)
    fill(icon, 1, 4, 10, 15, PAPER)
    frame(icon, 1, 4, 10, 15, INK)
    for y in (7, 10, 13):
        fill(icon, 3, y, 8, y, BLUE)
    return icon


def save():
    icon = blank()
    fill(icon, 1, 1, 14, 14, DARK)
    fill(icon, 4, 2, 11, 6, PAPER)     # the label
    fill(icon, 9, 3, 10, 5, DARK)
    fill(icon, 3, 9, 12, 14, BLUE)     # the shutter
    return icon


def write_bmp(path, icons):
    width = SIDE * len(icons)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(SIDE)):
        row = bytearray()
        for icon in icons:
            for r, g, b in icon[y]:
                row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, SIDE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    write_bmp("res/EngineMenuIcons.bmp",
              [previous_page(), next_page(), text_note(), icon_remark(), straight_line(), arrow(), rectangle(),
               ellipse(), remark_page(), all_remarks(), save()])
