#!/usr/bin/env python3
"""Writes the page engine's About movie (res/AboutMovie.swf) and the picture
of its OK button (res/AnimationOk.ico).

The movie is an uncompressed SWF of version 6, 240 x 120 pixels at 12 frames
a second: on the dialog's colour, an open book (two pages) with a red
bookmark that swings down and back once a second. Shapes are straight edges
with solid fills only. Run from the repository: python3
foundation/language/tools/make_about_movie.py
"""
import math
import os
import struct

TWIPS = 20
WIDTH, HEIGHT, RATE, FRAMES = 240, 120, 12, 24


class Bits:
    def __init__(self):
        self.bits = []

    def u(self, value, n):
        for i in range(n - 1, -1, -1):
            self.bits.append((value >> i) & 1)

    def s(self, value, n):
        self.u(value & ((1 << n) - 1), n)

    def bytes(self):
        out = bytearray()
        bits = self.bits + [0] * (-len(self.bits) % 8)
        for i in range(0, len(bits), 8):
            out.append(int(''.join(map(str, bits[i:i + 8])), 2))
        return bytes(out)


def signed_bits(*values):
    return max(max((abs(v).bit_length() + 1) for v in values), 2)


def rect(x0, x1, y0, y1):
    b = Bits()
    n = signed_bits(x0, x1, y0, y1)
    b.u(n, 5)
    for v in (x0, x1, y0, y1):
        b.s(v, n)
    return b.bytes()


def tag(code, body):
    if len(body) < 0x3F:
        return struct.pack('<H', code << 6 | len(body)) + body
    return struct.pack('<HI', code << 6 | 0x3F, len(body)) + body


def matrix(tx, ty, angle=0.0):
    b = Bits()
    if angle:
        c, s = math.cos(angle), math.sin(angle)
        b.u(1, 1)  # scale
        sc, sk = int(c * 65536), int(s * 65536)
        n = signed_bits(sc)
        b.u(n, 5)
        b.s(sc, n)
        b.s(sc, n)
        b.u(1, 1)  # rotate
        n = signed_bits(sk, -sk)
        b.u(n, 5)
        b.s(sk, n)
        b.s(-sk, n)
    else:
        b.u(0, 1)
        b.u(0, 1)
    n = signed_bits(tx, ty)
    b.u(n, 5)
    b.s(tx, n)
    b.s(ty, n)
    return b.bytes()


def polygon_shape(shape_id, points, rgb, line_rgb):
    """DefineShape: one closed polygon (points in pixels) with a fill and a line."""
    pts = [(x * TWIPS, y * TWIPS) for x, y in points]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    body = struct.pack('<H', shape_id) + rect(min(xs) - 20, max(xs) + 20, min(ys) - 20, max(ys) + 20)
    body += bytes([1, 0, rgb[0], rgb[1], rgb[2]])  # one solid fill
    body += bytes([1]) + struct.pack('<H', 1 * TWIPS) + bytes(line_rgb)  # one line style
    b = Bits()
    b.u(1, 4)  # fill bits
    b.u(1, 4)  # line bits
    # Style change: move to, fill style 1, line style 1.
    b.u(0, 1)
    b.u(0b01011, 5)  # new styles 0, line 1, fill1 0, fill0 1, move 1
    x0, y0 = pts[0]
    n = signed_bits(x0, y0)
    b.u(n, 5)
    b.s(x0, n)
    b.s(y0, n)
    b.u(1, 1)  # fill style 0
    b.u(1, 1)  # line style
    x, y = x0, y0
    for px, py in pts[1:] + [pts[0]]:
        dx, dy = px - x, py - y
        n = signed_bits(dx, dy)
        b.u(1, 1)  # edge
        b.u(1, 1)  # straight
        b.u(n - 2, 4)
        b.u(1, 1)  # general line
        b.s(dx, n)
        b.s(dy, n)
        x, y = px, py
    b.u(0, 6)  # end of shape
    return tag(2, body + b.bytes())


def place(depth, shape_id, tx, ty, angle=0.0, move=False):
    flags = 0x04 | 0x02 | (0x01 if move else 0)  # matrix, character, move
    if move:
        flags = 0x04 | 0x01
        return tag(26, bytes([flags]) + struct.pack('<H', depth) + matrix(tx, ty, angle))
    return tag(26, bytes([flags]) + struct.pack('<HH', depth, shape_id) + matrix(tx, ty, angle))


def movie():
    tags = tag(9, bytes([247, 245, 229]))  # background: the dialogs' colour
    tags += polygon_shape(1, [(0, 0), (70, -8), (70, 62), (0, 70)], (255, 255, 255), (90, 70, 40))
    tags += polygon_shape(2, [(0, 0), (-70, -8), (-70, 62), (0, 70)], (255, 252, 235), (90, 70, 40))
    tags += polygon_shape(3, [(-4, 0), (4, 0), (4, 44), (0, 38), (-4, 44)], (200, 40, 40), (140, 20, 20))
    cx, cy = WIDTH // 2 * TWIPS, 25 * TWIPS
    for f in range(FRAMES):
        angle = 0.35 * math.sin(2 * math.pi * f / FRAMES)
        if f == 0:
            tags += place(1, 1, cx, cy) + place(2, 2, cx, cy) + place(3, 3, cx + 30 * TWIPS, cy - 4 * TWIPS, angle)
        else:
            tags += place(3, 3, cx + 30 * TWIPS, cy - 4 * TWIPS, angle, move=True)
        tags += tag(1, b'')  # show frame
    tags += tag(0, b'')
    body = rect(0, WIDTH * TWIPS, 0, HEIGHT * TWIPS) + struct.pack('<HH', RATE << 8, FRAMES) + tags
    return b'FWS' + bytes([6]) + struct.pack('<I', 8 + len(body)) + body


def icon():
    """A 16 x 16 icon of 32 bits: a green tick on a clear ground."""
    n = 16
    pixels = [[(0, 0, 0, 0)] * n for _ in range(n)]
    for i in range(5):
        for w in range(3):
            pixels[8 + i - w // 2][2 + i + w - 1 if w else 2 + i] = (40, 150, 40, 255)
    for i in range(9):
        for w in range(3):
            y = 12 - i - w // 2
            x = 6 + i
            if 0 <= y < n and x < n:
                pixels[y][x] = (40, 150, 40, 255)
    xor = b''.join(struct.pack('BBBB', b, g, r, a) for row in reversed(pixels) for (r, g, b, a) in row)
    mask = b''.join(struct.pack('>I', sum((1 << (31 - x)) for x in range(n) if row[x][3] == 0))
                    for row in reversed(pixels))
    info = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    return struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(image), 22) + image


if __name__ == '__main__':
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'res')
    with open(os.path.join(res, 'AboutMovie.swf'), 'wb') as f:
        f.write(movie())
    with open(os.path.join(res, 'AnimationOk.ico'), 'wb') as f:
        f.write(icon())
