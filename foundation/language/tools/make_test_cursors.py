#!/usr/bin/env python3
"""Writes the test papers' cursors: res/write.ani, the animated pencil shown
over answer fields that open the value dialog, and res/setvalue.cur, the
pointing tick shown over hot areas that set a value with a click.

Both are 32 x 32 monochrome cursors. The pencil writes a short stroke in its
second frame. Run from the repository: python3
foundation/language/tools/make_test_cursors.py
"""
import os
import struct

SIZE = 32
CLEAR, BLACK, WHITE = ' ', '#', '.'


def blank():
    return [[CLEAR] * SIZE for _ in range(SIZE)]


def plot(grid, x, y, value):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        grid[y][x] = value


def pencil(stroke):
    """A pencil from the top right down to its tip at (2, 29)."""
    grid = blank()
    # The body: a band four pixels wide along the diagonal, outlined.
    for t in range(4, 27):
        x, y = 2 + t, 29 - t
        for d in range(-3, 4):
            plot(grid, x + d, y, BLACK if abs(d) == 3 else WHITE)
    for t in range(0, 4):  # the sharpened end
        x, y = 2 + t, 29 - t
        for d in range(-t, t + 1):
            plot(grid, x + d, y, BLACK if abs(d) == t or t < 2 else WHITE)
    for d in range(-3, 4):  # the end cap
        plot(grid, 29 + d, 2, BLACK)
    if stroke:
        for x in range(0, 9):
            plot(grid, x, 31, BLACK)
    return grid


def tick():
    """An arrow-like tick: the hot spot at its upper left point."""
    grid = blank()
    rows = [
        "#",
        "##",
        "#.#",
        "#..#",
        "#...#",
        "#....#",
        "#.....#",
        "#......#",
        "#.......#",
        "#....#####",
        "#..#.#",
        "#.# #.#",
        "##  #.#",
        "#    #.#",
        "     #.#",
        "      #",
    ]
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != ' ':
                plot(grid, x, y, c)
    # A tick mark beside the pointer.
    for i, (x, y) in enumerate([(14, 22), (15, 23), (16, 24), (17, 25), (18, 24), (19, 23), (20, 22),
                                (21, 21), (22, 20), (23, 19), (24, 18)]):
        for d in (-1, 0, 1):
            plot(grid, x, y + d, BLACK if d else WHITE)
    return grid


def cursor_file(grid, hot_x, hot_y):
    xor_rows, and_rows = [], []
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        xor_bits = and_bits = 0
        for x in range(SIZE):
            bit = 1 << (SIZE - 1 - x)
            c = grid[y][x]
            if c == CLEAR:
                and_bits |= bit
            elif c == WHITE:
                xor_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hot_x, hot_y, len(image), 22)
    return directory + entry + image


def chunk(tag, data):
    pad = b'\0' if len(data) % 2 else b''
    return tag + struct.pack('<I', len(data)) + data + pad


def animated(frames, jiffies):
    anih = struct.pack('<9I', 36, len(frames), len(frames), 0, 0, 0, 0, jiffies, 1)
    icons = b''.join(chunk(b'icon', f) for f in frames)
    body = b'ACON' + chunk(b'anih', anih) + chunk(b'LIST', b'fram' + icons)
    return b'RIFF' + struct.pack('<I', len(body)) + body


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res')
    frames = [cursor_file(pencil(False), 2, 29), cursor_file(pencil(True), 2, 29)]
    with open(os.path.join(res, 'write.ani'), 'wb') as f:
        f.write(animated(frames, 30))
    with open(os.path.join(res, 'setvalue.cur'), 'wb') as f:
        f.write(cursor_file(tick(), 0, 0))


if __name__ == '__main__':
    main()
